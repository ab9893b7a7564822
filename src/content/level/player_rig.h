#pragma once
// The player rig: a rig root holding "FPS Player" (the input mapper first,
// then the movement controller, sights, world recentering, its sound
// sources and FPSPlayer), the camera pivot with the mouse-look under it, the
// main camera, the weapon pivot and the weapon holder with the weapons'
// three sound sources; beside it "NPC Manager" and the holder of impact
// effects; and the templates the player copies its screen effects from.

namespace engine {
class AudioSource;
class SceneObject;
class World;
}  // namespace engine

namespace game {
class FPSPlayer;
class InputControl;
}  // namespace game

namespace kit {
class MouseLook;
class MovementController;
class Weapon;
}  // namespace kit

namespace content {

struct GameSounds;

struct PlayerRig {
    engine::SceneObject* root = nullptr;  // removed by the player at start
    engine::SceneObject* player = nullptr;
    game::FPSPlayer* fps = nullptr;
    game::InputControl* input = nullptr;
    kit::MovementController* walker = nullptr;
    engine::SceneObject* pivot = nullptr;  // carries the mouse-look
    kit::MouseLook* mouseLook = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* weaponPivot = nullptr;
    engine::SceneObject* weaponHolder = nullptr;  // "weaponObj": the weapons go under it
    kit::Weapon* weapon = nullptr;                // stands in until the weapons are built
    engine::SceneObject* npcManager = nullptr;
    engine::SceneObject* impactEffects = nullptr;  // holds the impact effects the weapons leave
};

// The player, its camera and weapon holder, all top-level parts of the rig.
PlayerRig buildPlayerRig(engine::World& world, const GameSounds& sounds);
// Puts the rig's top-level parts under one rig root, which the player takes
// apart again when it starts. Call it once everything is fitted to the rig.
void encloseInRigRoot(engine::World& world, PlayerRig& rig);

}  // namespace content
