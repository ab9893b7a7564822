#pragma once
// What tools outside the game (the scenario runner) reach into the game for.

#include "engine/core/value.h"

#include <optional>
#include <string_view>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

// The selected mission (MainMenue::LevelNo). False, changing nothing, for a
// mission the game does not have (1 to 17).
bool selectMission(int mission);
int selectedMission();

// Turns "FPS Player" (about its up axis) and its main camera (up and down)
// so the view looks at the target's position. False without a player.
bool aimPlayerAt(engine::World& world, engine::SceneObject& target);

// The missing value of a saved key, typed as the game reads it; empty for
// keys the game does not know.
std::optional<engine::Value> prefMissingValue(std::string_view key);

}  // namespace game
