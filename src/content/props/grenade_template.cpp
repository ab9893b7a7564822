/*
 * Builds one complete grenade object: mesh, collider, rigid body, sound source, projectile
 * component and an explosion look as its child. The projectile receives its clip, renderer and
 * effect here, and the finished object is switched off before it is returned.
 */
#include "content/props/grenade_template.h"

#include "content/props/explosion_look.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "kit/projectiles/explosion_effect.h"
#include "kit/projectiles/grenade_projectile.h"

#include <memory>

namespace content {

namespace {
// Layer 2: the player's own shots and the auto-fire probe pass it by.
constexpr int kGrenadeLayer = 2;

std::shared_ptr<const engine::Mesh> grenadeMesh() {
    // Merged into one mesh on the first call and shared afterwards, so a grenade needs a single
    // renderer.
    static const auto mesh = [] {
        engine::Mesh body = engine::makeSphere(0.04f, 8, 6);
        body.setColor({62, 82, 46, 255});
        engine::Mesh top = engine::makeCylinder(0.014f, 0.03f, 6);
        top.setColor({120, 120, 112, 255});
        // The top is 0.03 tall and centred at 0.045, so it starts at 0.03, inside the 0.04 body,
        // and leaves no gap.
        engine::appendMesh(body, top, {0.0f, 0.045f, 0.0f});
        engine::Mesh lever = engine::makeBox({0.01f, 0.05f, 0.012f});
        lever.setColor({120, 120, 112, 255});
        engine::appendMesh(body, lever, {0.03f, 0.02f, 0.0f});
        engine::Mesh m = engine::flatShaded(body);
        // Bounds come last, once the top and lever are part of the mesh.
        m.recalculateBounds();
        return std::make_shared<const engine::Mesh>(std::move(m));
    }();
    return mesh;
}
}  // namespace

engine::SceneObject& buildGrenadeTemplate(engine::World& world, engine::SceneObject& parent,
                                          engine::AudioClip* explosionSound) {
    engine::SceneObject& grenade = world.createObject("FragGrenade", &parent);
    grenade.setLayer(kGrenadeLayer);
    auto& renderer = grenade.addComponent<engine::MeshRenderer>();
    renderer.mesh = grenadeMesh();
    grenade.addComponent<engine::SphereCollider>().radius = 0.045f;
    auto& body = grenade.addComponent<engine::RigidBody>();
    // With the weapon's launch impulse of 12 a throw leaves the hand at 12 m/s.
    body.mass = 1.0f;
    body.drag = 0.05f;
    body.angularDrag = 0.8f;
    auto& source = grenade.addComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    source.minDistance = 6.0f;
    source.maxDistance = 400.0f;
    auto& projectile = grenade.addComponent<kit::GrenadeProjectile>();
    projectile.explosionSound = explosionSound;
    projectile.bodyRenderer = renderer;
    // The look hangs under the grenade, so the explosion appears wherever the grenade has come to
    // be.
    projectile.effect = buildExplosionLook(world, grenade);
    grenade.setActive(false);
    return grenade;
}

}  // namespace content
