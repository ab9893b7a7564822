/*
 * Lets outside callers choose a mission, point the player's view at an object and look up a
 * preference's missing value. The mission is kept in MainMenue::LevelNo, shared with the menu.
 * Aiming works out two angles from the eye to the target, then gives them to the mouse-look or,
 * without one, writes the rotations itself.
 */
#include "game/scenario_hooks.h"

#include "engine/core/world.h"
#include "game/menus/main_menue.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/pref_keys.h"
#include "kit/player/mouse_look.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {
// Depth first: a child is tested before its own descendants, and the starting object itself is
// never tested.
engine::SceneObject* findMainCamera(engine::SceneObject& under) {
    for (engine::SceneObject* child : under.children()) {
        if (child->compareTag("MainCamera")) return child;
        if (engine::SceneObject* deeper = findMainCamera(*child)) return deeper;
    }
    return nullptr;
}
}  // namespace

bool selectMission(int mission) {
    if (!missionTexts(mission)) return false;
    MainMenue::LevelNo = mission;
    return true;
}
int selectedMission() {
    return MainMenue::LevelNo;
}

bool aimPlayerAt(engine::World& world, engine::SceneObject& target) {
    engine::SceneObject* player = world.find("FPS Player");
    if (!player) return false;
    engine::SceneObject* camera = findMainCamera(*player);
    engine::SceneObject& eye = camera ? *camera : *player;

    // Measured from the camera when there is one, so its height above the player's origin counts
    // in the pitch.
    glm::vec3 to = target.transform().position() - eye.transform().position();
    float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // +Y turns right, +X tilts the nose down.
    float yaw = glm::degrees(std::atan2(to.x, to.z));
    // Positive means up here: an offset of (0, 5, 5) gives yaw 0 and pitch 45. The direct
    // rotations below negate it, because +X tilts down.
    float pitch = glm::degrees(std::atan2(to.y, flat));
    // Through the mouse-look, so the view stays put until the look intents move it.
    if (auto* look = player->getComponentInChildren<kit::MouseLook>(true)) {
        look->setView(yaw, pitch);
        return true;
    }
    player->transform().setRotation(engine::eulerToQuat({0.0f, yaw, 0.0f}));
    if (camera)
        camera->transform().setLocalRotation(engine::eulerToQuat({-pitch, 0.0f, 0.0f}));
    else
        player->transform().setRotation(engine::eulerToQuat({-pitch, yaw, 0.0f}));
    return true;
}

std::optional<engine::Value> prefMissingValue(std::string_view key) {
    return prefs::missingValueOf(key);
}

}  // namespace game
