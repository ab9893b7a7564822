/*
 * Feeds damage and trigger contacts into the inherited detonate(), which ignores repeats.
 */
#include "kit/props/mine_explosion.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "kit/projectiles/damage_message.h"

namespace kit {

void MineExplosion::ApplyDamage(float damage) {
    if (damage > 0.0f) detonate();
}

void MineExplosion::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    // The body is also sought among the parents, so a child collider of a moving object counts;
    // plain scenery with neither does not.
    if (o.getComponentInParent<engine::RigidBody>() || damageReceiverOf(o)) detonate();
}

void MineExplosion::describe(engine::Describe<MineExplosion>& d) {
    d.base<ExplodingProp>();
    d.method("ApplyDamage", &MineExplosion::ApplyDamage);
}

}  // namespace kit
