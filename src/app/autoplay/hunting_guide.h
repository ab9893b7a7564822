#pragma once
// What the bot may know, as a hunting guide beside the player would: where
// the deer are, which of them must not be shot, where the player looks from
// and what the HUD and the mission rule say. Reading only: nothing here
// changes the world.

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class ExtraWork;
class FPSPlayer;
class TimeScript;
class WeaponBehavior;
}  // namespace game

namespace kit {
class MouseLook;
}

namespace autoplay {

struct Animal {
    engine::SceneObject* root = nullptr;
    glm::vec3 body{0.0f};  // the middle of the torso
    glm::vec3 head{0.0f};  // the middle of the head's hit sphere
};

// The level's pieces the bot reads each frame; every pointer may be null
// (menu scene, a level still building).
struct LevelView {
    game::FPSPlayer* player = nullptr;
    kit::MouseLook* look = nullptr;
    engine::SceneObject* eye = nullptr;  // the main camera
    game::WeaponBehavior* weapon = nullptr;
    game::ExtraWork* manager = nullptr;
    game::TimeScript* clock = nullptr;

    bool ready() const { return player && look && eye && manager && clock; }
};

LevelView viewLevel(engine::World& world);

// Living deer tagged "Flesh" (the quarry), and every animal that must not be
// hit: tagged "Not Flesh" or on the forbidden layer 16, alive or not (a
// dead one still stops nothing, but shooting at it is still wrong).
void findQuarry(engine::World& world, std::vector<Animal>& out);
void findForbidden(engine::World& world, std::vector<Animal>& out);

// True when no forbidden animal stands within `clearance` of the line from
// `eye` along `direction` for `range` metres.
bool lineOfFireClear(glm::vec3 eye, glm::vec3 direction, float range, const std::vector<Animal>& forbidden,
                     float clearance);

// True when a shot from `eye` at `point` would meet `animal` first, not a
// tree, a rock or the ground (the weapon's own layers).
bool inClearView(engine::World& world, glm::vec3 eye, glm::vec3 point, const Animal& animal, int layerMask);

// Seconds left and the limit of the selected mission; 0 when unknown.
float secondsLeft(const LevelView& view, int mission);

bool panelShown(const engine::SceneObject* panel);

}  // namespace autoplay
