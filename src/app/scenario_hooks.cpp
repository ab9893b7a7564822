/*
 * Fills the table of callbacks through which the scenario runner acts on the interface and the
 * game, and reads back counts and values. Some entries are engine or game functions used directly;
 * the others are small adapters that add an error text or turn an unknown name into an empty
 * result.
 */
#include "app/scenario_hooks.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/state_animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_automation.h"
#include "game/scenario_hooks.h"

#include <string>

namespace app {

namespace {

// A clip may be a sound or an animation; a name may belong to either or both.
std::optional<int> playedCount(engine::World& world, engine::Object* clip, std::string_view name) {
    // A resolved clip takes precedence, and the name is used only when clip is null.
    std::optional<int> sound = clip ? engine::audioPlayCount(world, *clip) : engine::audioPlayCount(world, name);
    std::optional<int> motion =
        clip ? engine::animationPlayCount(world, *clip) : engine::animationPlayCount(world, name);
    // Empty means neither system knows the clip, which differs from a known clip with a count of
    // 0. If one system knows it, the other adds 0: sound 2 and no animation gives 2.
    if (!sound && !motion) return std::nullopt;
    return sound.value_or(0) + motion.value_or(0);
}

std::optional<int> animParameter(engine::SceneObject& object, std::string_view parameter) {
    auto* animator = object.getComponent<engine::StateAnimator>();
    // The parameter is checked first, so a missing one comes back empty instead of as a number.
    if (!animator || !animator->hasInteger(parameter)) return std::nullopt;
    return animator->getInteger(parameter);
}

}  // namespace

scenario::Hooks makeScenarioHooks() {
    scenario::Hooks hooks;
    hooks.selectMission = [](int mission, std::string& error) {
        if (game::selectMission(mission)) return true;
        error = "there is no mission " + std::to_string(mission) + " (the game has 1 to 17)";
        return false;
    };
    hooks.selectedMission = [] { return game::selectedMission(); };
    hooks.click = engine::tapWidget;
    hooks.slide = engine::slideWidget;
    hooks.toggle = engine::toggleWidget;
    hooks.aim = [](engine::World& world, engine::SceneObject& target, std::string& error) {
        if (game::aimPlayerAt(world, target)) return true;
        error = "there is no FPS Player to aim";
        return false;
    };
    hooks.playedCount = playedCount;
    hooks.animParameter = animParameter;
    hooks.prefMissingValue = game::prefMissingValue;
    return hooks;
}

}  // namespace app
