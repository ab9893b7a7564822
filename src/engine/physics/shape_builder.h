#pragma once
// Builds the Bullet shape of a collider at a given object scale, and answers
// whether a point lies in or near a convex shape. Private to the physics module.

#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // empty when the fields cannot make one
    std::shared_ptr<const Heightfield> heightfield;
    glm::vec3 offset{0.0f};  // shape origin from the object's origin, scaled, in object axes
    // Terrain: sample (0, 0) at height 0 in the shape's own frame, and the
    // grid's spacing (x, height scale, z) in metres.
    glm::vec3 gridOrigin{0.0f};
    glm::vec3 gridCell{1.0f};
    std::string error;
};

BuiltShape buildShape(const Collider& collider, const ColliderShape& shape, glm::vec3 scale);

// Whether the point is inside the shape or within `reach` of it. Boxes,
// spheres and capsules; false for anything else.
bool convexWithin(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& point,
                  btScalar reach);

}  // namespace engine::detail
