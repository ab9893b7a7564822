#pragma once
// Fits the weapon mechanics to the player's weapons once the rig and its
// weapons are built: the shells and the frag grenade in the object pool,
// the reload, pin and click sounds, the flashlight, the sun that shading
// looks at, and the grenade button with its counter on the play panel.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct MechanicsSounds;

void fitWeaponMechanics(engine::World& world, engine::SceneObject& playPanel, const MechanicsSounds& sounds);

}  // namespace content
