/*
 * Passes a collider's life cycle on to the physics scene. Enabling reaches the scene through the
 * world, as there may be no binding yet; the other calls go through binding_ and do nothing
 * without one.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/same_bits.h"

namespace engine {

Collider::~Collider() {
    // Normally onDestroy has let go already; this covers components that never woke.
    if (binding_) binding_->scene->colliderDestroyed(*this);
}

void Collider::onEnable() {
    physicsOf(world()).scene_->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (binding_) binding_->scene->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (binding_) binding_->scene->colliderDestroyed(*this);
}

void Collider::shapeChanged() {
    if (binding_) binding_->scene->colliderChanged(*this);
}

bool Collider::shapeIs(const ColliderShape& s) const {
    return detail::sameBits(shape(), s);
}

RigidBody* Collider::attachedRigidBody() const {
    // A disabled body does not end the search: with one here and an enabled one on the parent, the
    // parent's is returned.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* body = o->getComponent<RigidBody>(); body && body->enabled()) return body;
    return nullptr;
}

ColliderShape Collider::baseShape(ColliderType type) const {
    // Size, radius, height, direction and heightfield keep their defaults.
    ColliderShape s;
    s.type = type;
    s.center = center;
    s.isTrigger = isTrigger;
    return s;
}

void Collider::describe(Describe<Collider>& d) {
    d.field("center", &Collider::center);
    d.field("isTrigger", &Collider::isTrigger);
}

}  // namespace engine
