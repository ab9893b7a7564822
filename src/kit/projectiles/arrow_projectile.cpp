/*
 * Keeps an arrow pointing along its flight and counts its time in the air, both in the physics
 * step. InitializeProjectile() must come before the weapon writes the draw values, as it would
 * wipe them.
 */
#include "kit/projectiles/arrow_projectile.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/clock.h"

#include <glm/geometric.hpp>

namespace kit {

// Clears only what belongs to one shot; `damageAdd` and the pool index stay.
void ArrowProjectile::InitializeProjectile() {
    damageAddAmt = 0.0f;
    velFactor = 1.0f;
    visibleDelay = 0.0f;
    flightSeconds = 0.0f;
}

void ArrowProjectile::fixedUpdate() {
    flightSeconds += time().fixedDeltaTime;
    const auto* body = object().getComponent<engine::RigidBody>();
    if (!body) return;
    const glm::vec3 v = body->velocity();
    // Below 0.5 the arrow keeps its last heading, which also avoids normalizing a zero vector.
    if (glm::length(v) > 0.5f) transform().setRotation(engine::lookRotation(glm::normalize(v)));
}

void ArrowProjectile::describe(engine::Describe<ArrowProjectile>& d) {
    d.field("damageAdd", &ArrowProjectile::damageAdd);
    d.field("damageAddAmt", &ArrowProjectile::damageAddAmt);
    d.field("velFactor", &ArrowProjectile::velFactor);
    d.field("objectPoolIndex", &ArrowProjectile::objectPoolIndex);
    d.field("visibleDelay", &ArrowProjectile::visibleDelay);
    d.field("flightSeconds", &ArrowProjectile::flightSeconds);
    d.method("InitializeProjectile", &ArrowProjectile::InitializeProjectile);
}

}  // namespace kit
