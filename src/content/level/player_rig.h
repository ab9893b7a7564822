#pragma once
// The player: "FPS Player" with its movement controller and sound sources,
// the main camera under it, the weapon in hand, and the templates its
// screen effects are copied from (pain flash, level fade, health overlay).

namespace engine {
class AudioSource;
class SceneObject;
class World;
}  // namespace engine

namespace game {
class FPSPlayer;
}

namespace kit {
class Weapon;
}

namespace content {

struct GameSounds;

struct PlayerRig {
    engine::SceneObject* player = nullptr;
    game::FPSPlayer* fps = nullptr;
    engine::SceneObject* camera = nullptr;
    kit::Weapon* weapon = nullptr;
};

PlayerRig buildPlayerRig(engine::World& world, const GameSounds& sounds);

}  // namespace content
