#pragma once
// The look of an explosion in the level's colours: an orange additive
// fireball, a warm flash light and grey smoke puffs, hidden until played.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace kit {
class ExplosionEffect;
}

namespace content {

kit::ExplosionEffect& buildExplosionLook(engine::World& world, engine::SceneObject& parent, float scale = 1.0f);

}  // namespace content
