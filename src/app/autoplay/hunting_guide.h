#pragma once
// What the bot may know, as a hunting guide beside the player would: where
// the deer are, which of them must not be shot, where the player looks from
// and what the HUD and the mission rule say. Reading only: nothing here
// changes the world.

#include "engine/core/object.h"
#include "game/player/fps_player.h"
#include "game/progress/extra_work.h"
#include "game/progress/time_script.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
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

// Where the level's pieces were found last time, so a frame does not search
// the whole scene for them again.
struct LevelRefs {
    engine::Ref<game::FPSPlayer> player;
    engine::Ref<engine::SceneObject> eye;
    engine::Ref<game::ExtraWork> manager;
    engine::Ref<game::TimeScript> clock;
};

LevelView viewLevel(engine::World& world, LevelRefs& found);

// Every animal of the mission in play: the top-level objects that carry a
// deer's controller or a creature's hit points. A mission's animals are all
// there from its start, so one look at the whole scene is enough.
void findAnimals(engine::World& world, std::vector<engine::Ref<engine::SceneObject>>& out);

// Of those: the living deer tagged "Flesh" (the quarry), and every animal
// that must not be hit, tagged "Not Flesh" or on the forbidden layer 16.
void sortAnimals(const std::vector<engine::Ref<engine::SceneObject>>& animals, std::vector<Animal>& quarry,
                 std::vector<Animal>& forbidden);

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
