/*
 * Keeps the rigid body kinematic until the first positive damage, then hands it to physics; fallen
 * makes the change one-way.
 */
#include "kit/props/falling_fruit.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace kit {

void FallingFruit::start() {
    // Fruit already marked fallen keeps its body free.
    if (auto* body = object().getComponent<engine::RigidBody>(); body && !fallen) body->isKinematic = true;
}

void FallingFruit::ApplyDamage(float damage) {
    if (fallen || damage <= 0.0f) return;
    fallen = true;
    if (auto* body = object().getComponent<engine::RigidBody>()) {
        body->isKinematic = false;
        // A body held still may be asleep and would otherwise hang on.
        body->wakeUp();
    }
}

void FallingFruit::describe(engine::Describe<FallingFruit>& d) {
    d.field("fallen", &FallingFruit::fallen);
    d.method("ApplyDamage", &FallingFruit::ApplyDamage);
}

}  // namespace kit
