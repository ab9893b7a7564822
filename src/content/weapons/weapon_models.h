#pragma once
// The seven weapons' low-poly models, made in code: 0 M1911 pistol, 1 pump
// shotgun, 2 MP5 sub-machine gun, 3 AK47 rifle with its curved magazine,
// 4 M4 carbine, 5 scoped bolt-action sniper rifle, 6 frag grenade. Each
// model points along +Z with the grip (or the grenade's centre) at its
// origin; the same models serve the hand and the store's turning displays.

#include "engine/render/mesh.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

inline constexpr int kWeaponModelCount = 7;

// The mesh of weapon i (0..6), shared by every copy; null outside the range.
std::shared_ptr<const engine::Mesh> weaponModelMesh(int index);
// Where the muzzle of weapon i is, in the model's frame (the grenade: its top).
glm::vec3 weaponMuzzlePoint(int index);
// Length of weapon i along +Z, metres (displays scale by it).
float weaponModelLength(int index);
// An object named "weaponMesh" under `parent` drawing weapon i. Null outside the range.
engine::SceneObject* buildWeaponModel(engine::World& world, int index, engine::SceneObject& parent);

}  // namespace content
