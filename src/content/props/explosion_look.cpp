/*
 * Assembles one explosion as a small tree: a root with the effect component, and beneath it a
 * fireball mesh, a point light and a ring of smoke puffs. Each part is created disabled and then
 * handed to the effect, which the caller gets back and keeps in whatever is to explode.
 */
#include "content/props/explosion_look.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "kit/projectiles/explosion_effect.h"

#include <memory>

namespace content {

namespace {
constexpr int kPuffs = 5;
constexpr engine::Color kFire{1.0f, 0.62f, 0.2f, 1.0f};
constexpr engine::Color kSmoke{0.32f, 0.31f, 0.3f, 0.6f};

std::shared_ptr<const engine::Mesh> ball() {
    // Built on the first call, then shared by the fireballs and puffs of all explosions.
    static const auto mesh = std::make_shared<const engine::Mesh>(engine::flatShaded(engine::makeSphere(0.5f, 10, 6)));
    return mesh;
}
}  // namespace

kit::ExplosionEffect& buildExplosionLook(engine::World& world, engine::SceneObject& parent, float scale) {
    engine::SceneObject& root = world.createObject("Explosion", &parent);
    auto& effect = root.addComponent<kit::ExplosionEffect>();
    // Scale stretches the fireball, the light's range and the puffs' offsets: at 2 they are 6, 28
    // and 1.2 out. The flash stays at height 1.
    effect.fireballRadius = 3.0f * scale;

    engine::SceneObject& fire = world.createObject("Fireball", &root);
    auto& fireball = fire.addComponent<engine::MeshRenderer>();
    fireball.mesh = ball();
    fireball.shading = engine::Shading::Additive;
    fireball.color = kFire;
    fireball.setEnabled(false);
    effect.fireball = fireball;

    engine::SceneObject& flash = world.createObject("Flash", &root);
    flash.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& light = flash.addComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = kFire;
    light.range = 14.0f * scale;
    light.setEnabled(false);
    effect.flashLight = light;

    for (int i = 0; i < kPuffs; ++i) {
        engine::SceneObject& puff = world.createObject("Smoke", &root);
        const float a = static_cast<float>(i) * 1.2566f;  // a fifth of a turn apart
        // Odd puffs sit higher: at scale 1, puff 0 is at (0.6, 0.4, 0) and puff 1 near (0.19,
        // 0.65, 0.57).
        puff.transform().setLocalPosition(
            glm::vec3(std::cos(a) * 0.6f, 0.4f + 0.25f * static_cast<float>(i % 2), std::sin(a) * 0.6f) * scale);
        auto& r = puff.addComponent<engine::MeshRenderer>();
        r.mesh = ball();
        r.shading = engine::Shading::Transparent;
        r.color = kSmoke;
        r.setEnabled(false);
        effect.smokePuffs.emplace_back(r);
    }
    return effect;
}

}  // namespace content
