/*
 * Wears hitPoints down with each hit and starts the inherited fuse at zero or below; once
 * detonated, further damage changes nothing.
 */
#include "kit/props/explosive_object.h"

namespace kit {

void ExplosiveObject::ApplyDamage(float damage) {
    if (detonated) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) detonate();
}

void ExplosiveObject::describe(engine::Describe<ExplosiveObject>& d) {
    d.base<ExplodingProp>();
    d.field("hitPoints", &ExplosiveObject::hitPoints);
    d.method("ApplyDamage", &ExplosiveObject::ApplyDamage);
}

}  // namespace kit
