#pragma once
// Equality of stored values by their bits, for "did this field change since
// it was built": a NaN a user typed in equals itself, so a collider with a
// bad size is built (and its error logged) once, not at every check.

#include "engine/physics/collider.h"

#include <glm/vec3.hpp>

#include <bit>
#include <cstdint>

namespace engine::detail {

inline bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

inline bool sameBits(glm::vec3 a, glm::vec3 b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

inline bool sameBits(const ColliderShape& a, const ColliderShape& b) {
    return a.type == b.type && sameBits(a.center, b.center) && sameBits(a.size, b.size) &&
           sameBits(a.radius, b.radius) && sameBits(a.height, b.height) && a.direction == b.direction &&
           a.heightfield == b.heightfield && a.isTrigger == b.isTrigger;
}

}  // namespace engine::detail
