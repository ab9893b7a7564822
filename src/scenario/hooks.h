#pragma once
// What the runner needs from modules above the core. The app fills these in
// one place (src/app/scenario_hooks.cpp); a command whose hook is empty stops
// the script with "<command> is not available yet".

#include "engine/core/value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Object;
class SceneObject;
class World;
}  // namespace engine

namespace scenario {

struct Hooks {
    // The game's selected mission (`load 1 mission N`, `expect mission`).
    // False with a message for a mission the game does not have.
    std::function<bool(int mission, std::string& error)> selectMission;
    std::function<int()> selectedMission;

    // Interface automation: a tap, a drag to a value, a toggle tap, as a
    // player's finger would do them. False with a message when the object
    // has no such widget or cannot take the input (inactive, not interactable).
    std::function<bool(engine::World&, engine::SceneObject&, std::string& error)> click;
    std::function<bool(engine::World&, engine::SceneObject&, float value, std::string& error)> slide;
    std::function<bool(engine::World&, engine::SceneObject&, std::string& error)> toggle;

    // Turns the player's view to look at the target's position.
    std::function<bool(engine::World&, engine::SceneObject& target, std::string& error)> aim;

    // How often a clip started playing. The clip is the object a field holds,
    // or (when that is null) the clip called `name`; nothing when there is none.
    std::function<std::optional<int>(engine::World&, engine::Object* clipOrNull, std::string_view name)> playedCount;
    // An integer parameter of the object's state animator; nothing when it has none.
    std::function<std::optional<int>(engine::SceneObject&, std::string_view parameter)> animParameter;

    // The value the game reads for a preference key that was never written,
    // typed as the key; nothing for keys the game does not know. Empty: no
    // key is known, so missing keys read as 0, 0 or "".
    std::function<std::optional<engine::Value>(std::string_view key)> prefMissingValue;
};

}  // namespace scenario
