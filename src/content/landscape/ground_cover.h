#pragma once
// What lies and grows on the ground besides trees: grass tufts and flowers
// near the middle (where the player looks closely), bushes, rocks and fallen
// logs further out, and ponds dug into the ground. Planned as plain data,
// the same for the same seed; buildLandscape() makes them.

#include "engine/math/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace content {

enum class PropKind { GrassTuft, Flower, Bush, Rock, Log };
inline constexpr int kPropKinds = 5;

struct PropPlacement {
    PropKind kind = PropKind::Rock;
    glm::vec3 position{0.0f};  // on the ground
    float scale = 1.0f;
    float yawDegrees = 0.0f;
    engine::Color color = engine::Color::white();
};

struct Pond {
    glm::vec2 center{0.0f};  // world x, z
    float radius = 12.0f;    // of the water's surface
    float level = 0.0f;      // height of the surface
};

// Sizes at scale 1, for colliders and navigation obstacles.
inline constexpr float kRockRadius = 0.8f;  // a rock is about a sphere this big
inline constexpr float kLogRadius = 0.28f;  // a log lies along its local z
inline constexpr float kLogLength = 4.2f;

}  // namespace content
