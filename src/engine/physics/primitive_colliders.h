#pragma once
// The convex colliders: box, sphere and capsule. Sizes are in the object's
// local units; the object's scale stretches them (a sphere takes the largest
// axis, a capsule's radius the larger of its two cross axes). Box edges are
// rounded by a centimetre, as Bullet needs.
//
// shapeIs is inline: the physics world asks every collider before each frame
// and step. The fields shape() leaves at their defaults are those of a shape
// this collider built, so only its own fields need reading.

#include "engine/physics/collider.h"
#include "engine/physics/same_bits.h"

namespace engine {

class BoxCollider final : public Collider {
    DH_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};  // edge lengths

    ColliderType type() const override { return ColliderType::Box; }
    ColliderShape shape() const override;
    bool shapeIs(const ColliderShape& s) const override {
        using detail::sameBits;
        return s.type == ColliderType::Box && sameBits(s.center, center) && sameBits(s.size, size) &&
               s.isTrigger == isTrigger;
    }
    static void describe(Describe<BoxCollider>& d);
};

class SphereCollider final : public Collider {
    DH_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    ColliderType type() const override { return ColliderType::Sphere; }
    ColliderShape shape() const override;
    bool shapeIs(const ColliderShape& s) const override {
        using detail::sameBits;
        return s.type == ColliderType::Sphere && sameBits(s.center, center) && sameBits(s.radius, radius) &&
               s.isTrigger == isTrigger;
    }
    static void describe(Describe<SphereCollider>& d);
};

class CapsuleCollider final : public Collider {
    DH_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; below 2 * radius it is a sphere
    int direction = 1;    // axis: 0 x, 1 y, 2 z

    ColliderType type() const override { return ColliderType::Capsule; }
    ColliderShape shape() const override;
    bool shapeIs(const ColliderShape& s) const override {
        using detail::sameBits;
        return s.type == ColliderType::Capsule && sameBits(s.center, center) && sameBits(s.radius, radius) &&
               sameBits(s.height, height) && s.direction == direction && s.isTrigger == isTrigger;
    }
    static void describe(Describe<CapsuleCollider>& d);
};

}  // namespace engine
