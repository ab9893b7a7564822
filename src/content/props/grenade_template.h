#pragma once
// The frag grenade the grenade weapon throws: a template for the object
// pool, switched off, with its fuse, blast and explosion look.

namespace engine {
class AudioClip;
class SceneObject;
class World;
}  // namespace engine

namespace content {

engine::SceneObject& buildGrenadeTemplate(engine::World& world, engine::SceneObject& parent,
                                          engine::AudioClip* explosionSound);

}  // namespace content
