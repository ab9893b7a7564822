/*
 * Runs one flight of a pooled shell case. InitializeShell() detaches it, resets its state and adds
 * spin; from then on fixedUpdate() watches the velocity for the first touch while update() counts
 * down the lifetime. The two are independent, so a case that never touches anything still goes
 * back to the pool. Because the same object is lent out repeatedly, state added here has to be
 * reset in InitializeShell() as well.
 */
#include "kit/effects/shell_ejection.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "kit/pool/object_pool.h"

#include <glm/geometric.hpp>

namespace kit {

void ShellEjection::InitializeShell(float rotateUp, float rotateSide, float duration) {
    if (!RigidbodyComponent) RigidbodyComponent = object().getComponent<engine::RigidBody>();
    // Flight is in the world, not in the hand that threw it.
    object().transform().setParent(nullptr, true);
    lifeLeft = duration;
    flying = true;
    landed = false;
    haveVelocity_ = false;
    if (auto* body = RigidbodyComponent.get()) {
        engine::Random& random = world().random();
        // Each throw varies: a rotateUp of 2 gives 1.5 to 2.5, which the default spinScale of 40
        // turns into 60 to 100 about the first axis.
        const glm::vec3 spin(rotateUp * random.rangeFloat(0.75f, 1.25f), rotateSide * random.rangeFloat(0.75f, 1.25f),
                             rotateSide * random.rangeFloat(-0.5f, 0.5f));
        // Clears spin left over from an earlier flight, since the torque below adds to whatever is
        // there.
        body->setAngularVelocity(glm::vec3(0.0f));
        body->addRelativeTorque(spin * spinScale, engine::ForceMode::VelocityChange);
    }
}

void ShellEjection::fixedUpdate() {
    if (!flying || landed) return;
    auto* body = RigidbodyComponent.get();
    if (!body) return;
    const glm::vec3 v = body->velocity();
    // The first physics step of a flight only records the velocity, as there is no earlier one
    // from this flight to compare with.
    if (haveVelocity_) {
        // In free flight only gravity changes the speed; anything more is a touch.
        const glm::vec3 expected = lastVelocity_ + engine::physicsOf(world()).gravity() * time().fixedDeltaTime;
        // With gravity -10 and a step of 0.02, a case falling at -3 is expected at -3.2; a bounce
        // to +1 is off by 4.2, well over the default 0.6.
        if (glm::length(v - expected) > contactThreshold) land();
    }
    lastVelocity_ = v;
    haveVelocity_ = true;
}

void ShellEjection::land() {
    // Latched before the sound checks, so a case without a clip or source also counts as landed
    // and is not tested again.
    landed = true;
    auto* source = object().getComponent<engine::AudioSource>();
    if (!source || !dropSound) return;
    const float music = world().prefs().getFloat("MusicValue", 1.0f);
    source->volume = music;
    source->playOneShot(dropSound, dropVolume);
}

void ShellEjection::update() {
    if (!flying) return;
    lifeLeft -= time().deltaTime;
    if (lifeLeft <= 0.0f) finish();
}

void ShellEjection::finish() {
    flying = false;
    // Back to the pool: switched off until it is lent out again.
    ObjectPool::recycle(object());
}

void ShellEjection::onDisable() {
    // Covers a case switched off in mid-flight, which would otherwise resume its old countdown
    // when switched on again.
    flying = false;
}

void ShellEjection::describe(engine::Describe<ShellEjection>& d) {
    d.field("playerObj", &ShellEjection::playerObj);
    d.field("dzAiming", &ShellEjection::dzAiming);
    d.field("PlayerRigidbodyComponent", &ShellEjection::PlayerRigidbodyComponent);
    d.field("WeaponBehaviorComponent", &ShellEjection::WeaponBehaviorComponent);
    d.field("RigidbodyComponent", &ShellEjection::RigidbodyComponent);
    d.field("FPSPlayerComponent", &ShellEjection::FPSPlayerComponent);
    d.field("gunObj", &ShellEjection::gunObj);
    d.field("RBPoolIndex", &ShellEjection::RBPoolIndex);
    d.field("dropSound", &ShellEjection::dropSound);
    d.field("dropVolume", &ShellEjection::dropVolume);
    d.field("lifeLeft", &ShellEjection::lifeLeft);
    d.field("flying", &ShellEjection::flying);
    d.field("landed", &ShellEjection::landed);
    d.method("InitializeShell", &ShellEjection::InitializeShell);
}

}  // namespace kit
