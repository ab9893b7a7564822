/*
 * Takes a prop through two one-way flags, detonated and then exploded. detonate() raises the first
 * and loads the fuse, update() runs the fuse down, and Explode() swaps the intact look for effect,
 * sound and blast. Both flags are up before the blast goes out, so a call that comes back to this
 * object during it finds them set and returns.
 */
#include "kit/props/exploding_prop.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/clock.h"
#include "kit/projectiles/explosion_effect.h"

#include <vector>

namespace kit {

void ExplodingProp::detonate() {
    if (detonated) return;
    detonated = true;
    // A delay of zero or less explodes within this call. With 0.15 s and frames of 0.06 s the fuse
    // reads 0.09, 0.03, then -0.03, so the third update explodes.
    fuseLeft_ = fuseDelay;
    if (fuseLeft_ <= 0.0f) Explode();
}

void ExplodingProp::update() {
    if (!detonated || exploded) return;
    fuseLeft_ -= time().deltaTime;
    if (fuseLeft_ <= 0.0f) Explode();
}

void ExplodingProp::Explode() {
    // May be called directly, skipping the fuse; raising both flags then keeps detonate() and
    // update() from acting afterwards.
    if (exploded) return;
    detonated = exploded = true;
    if (auto* r = intactRenderer.get()) r->setEnabled(false);
    // The wreck no longer stops shots or walkers.
    std::vector<engine::Collider*> colliders;
    object().getComponents(colliders);
    for (engine::Collider* c : colliders) c->setEnabled(false);
    if (auto* e = effect.get()) e->play();
    if (auto* source = object().getComponent<engine::AudioSource>(); source && explosionSound) {
        source->volume = world().prefs().getFloat("MusicValue", 1.0f);
        source->playOneShot(explosionSound, 1.0f);
    }
    Blast blast;
    blast.center = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    blast.radius = radius;
    blast.damage = damage;
    blast.playerDamage = playerDamage;
    blast.force = pushForce;
    // The default of -1 has every bit set, so no layer is masked out.
    blast.mask = static_cast<engine::LayerMask>(blastMask);
    blast.attacker = &object();
    engine::SceneObject* camera = world().findWithTag("MainCamera");
    // The player is whatever root carries the object tagged MainCamera; with no such object the
    // blast names no player.
    blast.player = camera ? &camera->root() : nullptr;
    // The kit:: prefix is needed: a plain detonate would find the member function, not the blast
    // function.
    const BlastResult hit = kit::detonate(world(), blast, scratch_);
    engine::log::info("{} exploded: {} hit{}", object().name(), hit.receiversHit, hit.playerHit ? ", player hit" : "");
}

void ExplodingProp::describe(engine::Describe<ExplodingProp>& d) {
    d.field("radius", &ExplodingProp::radius);
    d.field("damage", &ExplodingProp::damage);
    d.field("playerDamage", &ExplodingProp::playerDamage);
    d.field("pushForce", &ExplodingProp::pushForce);
    d.field("fuseDelay", &ExplodingProp::fuseDelay);
    d.field("blastMask", &ExplodingProp::blastMask);
    d.field("explosionSound", &ExplodingProp::explosionSound);
    d.field("intactRenderer", &ExplodingProp::intactRenderer);
    d.field("effect", &ExplodingProp::effect);
    d.field("detonated", &ExplodingProp::detonated);
    d.field("exploded", &ExplodingProp::exploded);
    d.method("Explode", &ExplodingProp::Explode);
}

}  // namespace kit
