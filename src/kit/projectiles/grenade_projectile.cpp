/*
 * Runs a grenade from being lent by the pool to being handed back. Being enabled resets it,
 * update() counts the fuse and calls Explode(), and after the linger time finish() switches it
 * off. `exploded` decides which of the two clocks runs. The pool switches a copy off and on at
 * each spawn, which is what brings the reset.
 */
#include "kit/projectiles/grenade_projectile.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/clock.h"
#include "kit/pool/object_pool.h"
#include "kit/projectiles/explosion_effect.h"

namespace kit {

namespace {
// Long enough for the smoke to thin out before the grenade is reused.
constexpr float kLingerSeconds = 2.6f;

// Takes the player to be the topmost object above the main camera. Without a camera it is null,
// and the blast then has no player to treat apart.
engine::SceneObject* playerOf(engine::World& world) {
    engine::SceneObject* camera = world.findWithTag("MainCamera");
    return camera ? &camera->root() : nullptr;
}
}  // namespace

void GrenadeProjectile::onEnable() {
    // Thrown, it flies in the world, not with the hand of the pool it came from.
    if (transform().parent()) transform().setParent(nullptr, true);
    // Undoes all that Explode() changed on the grenade itself: the clock, the flag, the hidden
    // body and the frozen physics.
    fuseElapsed = 0.0f;
    afterBlast_ = 0.0f;
    exploded = false;
    if (auto* r = bodyRenderer.get()) r->setEnabled(true);
    if (auto* body = object().getComponent<engine::RigidBody>()) body->isKinematic = false;
}

void GrenadeProjectile::update() {
    const float dt = time().deltaTime;
    if (!exploded) {
        fuseElapsed += dt;
        if (fuseElapsed >= fuseTimeAmt) Explode();
        return;
    }
    afterBlast_ += dt;
    if (afterBlast_ >= kLingerSeconds) finish();
}

void GrenadeProjectile::Explode() {
    // Explode() can also be called from outside, so a second call must not deal damage twice. The
    // flag is set before the blast, so a call made during it returns here as well.
    if (exploded) return;
    exploded = true;
    afterBlast_ = 0.0f;
    if (auto* body = object().getComponent<engine::RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        // Held still so that the sound and smoke stay where it went off.
        body->isKinematic = true;
    }
    if (auto* r = bodyRenderer.get()) r->setEnabled(false);
    if (auto* e = effect.get()) e->play();
    if (auto* source = object().getComponent<engine::AudioSource>(); source && explosionSound) {
        // Read at each explosion, so a changed setting counts from the next one.
        source->volume = world().prefs().getFloat("MusicValue", 1.0f);
        source->playOneShot(explosionSound, 1.0f);
    }

    Blast blast;
    blast.center = transform().position();
    blast.radius = radius;
    blast.damage = damage;
    blast.playerDamage = playerDamage;
    blast.force = pushForce;
    // The default of -1 has every bit set, which selects all layers.
    blast.mask = static_cast<engine::LayerMask>(blastMask);
    blast.attacker = &object();
    blast.player = playerOf(world());
    const BlastResult hit = detonate(world(), blast, scratch_);
    engine::log::info("grenade exploded: {} hit{}", hit.receiversHit, hit.playerHit ? ", player hit" : "");
}

void GrenadeProjectile::finish() {
    // With the default times the effect has ended by itself at 2.5 s, before the 2.6 s linger is
    // up; this covers a longer one.
    if (auto* e = effect.get()) e->stopNow();
    // Back to the pool: switched off until it is lent out again.
    ObjectPool::recycle(object());
}

void GrenadeProjectile::describe(engine::Describe<GrenadeProjectile>& d) {
    d.field("fuseTimeAmt", &GrenadeProjectile::fuseTimeAmt);
    d.field("objectPoolIndex", &GrenadeProjectile::objectPoolIndex);
    d.field("radius", &GrenadeProjectile::radius);
    d.field("damage", &GrenadeProjectile::damage);
    d.field("playerDamage", &GrenadeProjectile::playerDamage);
    d.field("pushForce", &GrenadeProjectile::pushForce);
    d.field("blastMask", &GrenadeProjectile::blastMask);
    d.field("explosionSound", &GrenadeProjectile::explosionSound);
    d.field("bodyRenderer", &GrenadeProjectile::bodyRenderer);
    d.field("effect", &GrenadeProjectile::effect);
    d.field("fuseElapsed", &GrenadeProjectile::fuseElapsed);
    d.field("exploded", &GrenadeProjectile::exploded);
    // Described as a method so that it can be called by name.
    d.method("Explode", &GrenadeProjectile::Explode);
}

}  // namespace kit
