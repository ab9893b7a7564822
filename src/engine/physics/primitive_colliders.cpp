#include "engine/physics/primitive_colliders.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s = baseShape(ColliderType::Box);
    s.size = size;
    return s;
}

// The fields shape() leaves at their defaults are those of a shape this
// collider built, so only its own fields need reading.
bool BoxCollider::shapeIs(const ColliderShape& s) const {
    return s.type == ColliderType::Box && s.center == center && s.size == size && s.isTrigger == isTrigger;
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

bool SphereCollider::shapeIs(const ColliderShape& s) const {
    return s.type == ColliderType::Sphere && s.center == center && s.radius == radius && s.isTrigger == isTrigger;
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>();
    d.field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s = baseShape(ColliderType::Capsule);
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

bool CapsuleCollider::shapeIs(const ColliderShape& s) const {
    return s.type == ColliderType::Capsule && s.center == center && s.radius == radius && s.height == height &&
           s.direction == direction && s.isTrigger == isTrigger;
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>();
    d.field("radius", &CapsuleCollider::radius);
    d.field("height", &CapsuleCollider::height);
    d.field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
