#pragma once
// Puts the player's seven weapons under the rig's weapon holder: the game's
// inventory with its slots in catalogue order, the impact effects and the
// object pool they draw from, the weapon pivot, the ammo display, the
// headshot badge template, the pickup templates, and each weapon object with
// its model, clips, sounds, muzzle flash and the values of data/weapons.json.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class PlayerWeapons;
}

namespace content {

// `camera` is the rig's main camera; its "weaponObj" is made when missing.
game::PlayerWeapons* buildPlayerWeapons(engine::World& world, engine::SceneObject& camera);

}  // namespace content
