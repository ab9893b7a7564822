/*
 * Turns a collider's fields and object scale into a Bullet shape, and tests points against the
 * finished convex shapes. buildShape rejects non-finite input first, then bakes the absolute scale
 * into the dimensions and offset, so the result needs no further scaling apart from the terrain's
 * own grid spacing. Terrain goes through buildTerrain, which also hands over the height data the
 * shape reads from. On failure the shape stays empty and error holds the reason.
 */
#include "engine/physics/shape_builder.h"

#include "engine/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Bullet misbehaves on zero-thickness convex shapes; a tenth of a millimetre is flat enough.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.01f;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float extent(float v) {
    // The sign is dropped before the floor is applied, so a size of -2 counts as 2 and 0 becomes
    // kMinExtent.
    return std::max(std::abs(v), kMinExtent);
}

std::unique_ptr<btCollisionShape> capsule(float radius, float height, int axis) {
    // Bullet wants only the length between the cap centres: height 2 with radius 0.5 leaves 1. A
    // height below the diameter gives 0, which is a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void buildTerrain(const TerrainCollider& terrain, glm::vec3 scale, BuiltShape& out) {
    std::shared_ptr<const Heightfield> data = terrain.heightfield();
    if (!data) {
        out.error = "it has no heights";
        return;
    }
    float maxHeight = data->maxHeight;
    // A perfectly flat field still needs a box to live in.
    if (maxHeight - data->minHeight < kMinExtent) maxHeight = data->minHeight + kMinExtent;
    // Bullet keeps the raw heights pointer without copying, so the Heightfield must outlive the
    // shape; out.heightfield holds it. The 1 makes y the up axis, and false keeps the diagonal
    // running from (x + 1, z) to (x, z + 1).
    auto shape = std::make_unique<btHeightfieldTerrainShape>(data->samplesX, data->samplesZ, data->heights.data(),
                                                             data->minHeight, maxHeight, 1, false);
    glm::vec3 a = glm::abs(scale);
    // There is one cell fewer than samples: 100 m over 5 samples gives 25 m cells. setHeights
    // demands two samples per side, so this never divides by zero.
    out.gridCell = glm::vec3(data->size.x / static_cast<float>(data->samplesX - 1) * a.x, a.y,
                             data->size.y / static_cast<float>(data->samplesZ - 1) * a.z);
    shape->setLocalScaling(btVector3(out.gridCell.x, out.gridCell.y, out.gridCell.z));
    // Bullet centres the grid on its own origin; ours starts at the first sample.
    glm::vec3 half = glm::vec3(data->size.x * 0.5f, (data->minHeight + maxHeight) * 0.5f, data->size.y * 0.5f) * a;
    out.offset = terrain.center * a + half;
    // Heights from 2 to 6 at scale 1 are centred on 4, so height 0 lies at y = -4 in the shape's
    // frame.
    out.gridOrigin = -half;
    out.shape = std::move(shape);
    out.heightfield = std::move(data);
}

}  // namespace

BuiltShape buildShape(const Collider& collider, const ColliderShape& s, glm::vec3 scale) {
    BuiltShape out;
    // This must come before any clamping, because extent would pass a NaN straight through
    // std::max.
    if (!finite(s.center) || !finite(s.size) || !std::isfinite(s.radius) || !std::isfinite(s.height) ||
        !finite(scale)) {
        out.error = "a size, centre or scale is not a finite number";
        return out;
    }
    glm::vec3 a = glm::abs(scale);
    out.offset = s.center * a;
    switch (s.type) {
        case ColliderType::Box: {
            glm::vec3 half = s.size * a * 0.5f;
            auto box = std::make_unique<btBoxShape>(btVector3(extent(half.x), extent(half.y), extent(half.z)));
            // Bullet rounds a box's edges by its margin; keep that to a centimetre so casts land true.
            box->setMargin(std::min(box->getMargin(), kBoxMargin));
            out.shape = std::move(box);
            break;
        }
        case ColliderType::Sphere:
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            out.shape = std::make_unique<btSphereShape>(extent(s.radius * std::max({a.x, a.y, a.z})));
            break;
        case ColliderType::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            // These are the two axes across the capsule; for axis 1 they are z and x.
            float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            out.shape = capsule(extent(s.radius * across), extent(s.height * a[axis]), axis);
            break;
        }
        case ColliderType::Terrain:
            buildTerrain(static_cast<const TerrainCollider&>(collider), scale, out);
            break;
    }
    return out;
}

bool convexWithin(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& point,
                  btScalar reach) {
    // invXform inverts the rotation by transposing it, so shapeToWorld must carry no scale.
    btVector3 p = shapeToWorld.invXform(point);
    btVector3 nearest(0, 0, 0);
    btScalar radius = 0;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // A point inside the box is its own nearest point, giving distance 0.
            for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(p[i], -half[i], half[i]);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            int axis = capsule.getUpAxis();
            // The nearest point lies on the segment between the cap centres; the radius is added
            // to the limit below. For a sphere that segment shrinks to the origin.
            nearest[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            radius = capsule.getRadius();
            break;
        }
        default:
            return false;
    }
    btScalar limit = radius + reach;
    return (p - nearest).length2() <= limit * limit;
}

}  // namespace engine::detail
