#pragma once
// Spent cases, made in code: a short brass pistol case, a long bottle-necked
// rifle case and a red shotgun shell with a brass head; and the inactive
// templates the object pool copies them from.

#include "engine/render/mesh.h"

#include <memory>

namespace engine {
class AudioClip;
class SceneObject;
class World;
}  // namespace engine

namespace content {

enum class ShellKind { Pistol, Rifle, Shotgun };

std::shared_ptr<const engine::Mesh> shellMesh(ShellKind kind);

// A case on its own rigid body with the kit's shell ejection; switched off,
// for the pool to copy. Shells sit on layer 2, which shots do not see.
engine::SceneObject& buildShellTemplate(engine::World& world, engine::SceneObject& parent, ShellKind kind,
                                        engine::AudioClip* dropSound);

inline constexpr int kShellLayer = 2;

}  // namespace content
