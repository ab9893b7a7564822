#pragma once
// Ray against the top side of a heightfield, walking the grid cell by cell
// and testing triangles only where the ray comes down to the ground's height.
// Bullet's own heightfield ray tests two triangles in every cell it crosses,
// which costs microseconds for a level shot across open ground. Private to
// the physics module.

#include "engine/physics/terrain_collider.h"

#include <glm/vec3.hpp>

namespace engine::detail {

struct GridHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, in grid space
};

// Grid space: sample (0, 0) at height 0 at the origin; sample (i, j) with
// height h at (i * cell.x, h * cell.y, j * cell.z). `direction` is unit length.
bool raycastGrid(const Heightfield& field, glm::vec3 cell, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                 GridHit& hit);

}  // namespace engine::detail
