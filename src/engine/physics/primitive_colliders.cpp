/*
 * Snapshots each primitive collider's fields into the ColliderShape it is built from, and
 * registers those fields by name.
 */
#include "engine/physics/primitive_colliders.h"

namespace engine {

// Whatever a shape() here copies, that class's shapeIs must compare too; otherwise editing the
// field would not get the collider rebuilt.
ColliderShape BoxCollider::shape() const {
    ColliderShape s = baseShape(ColliderType::Box);
    s.size = size;
    return s;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.base<Collider>();
    d.field("size", &BoxCollider::size);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s = baseShape(ColliderType::Sphere);
    s.radius = radius;
    return s;
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>();
    d.field("radius", &SphereCollider::radius);
}

// Copied unclamped, even when height is below twice the radius.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s = baseShape(ColliderType::Capsule);
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>();
    d.field("radius", &CapsuleCollider::radius);
    d.field("height", &CapsuleCollider::height);
    d.field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
