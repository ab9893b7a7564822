#pragma once
// What the navigation mesh is built from: the terrain as a grid of heights and
// the static obstacles standing on it. The content builders fill it from the
// same data they give the terrain and obstacle colliders.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Heights sampled on a regular grid; sample (column, row) sits at
// origin + (column * cellSize, height, row * cellSize).
struct NavHeightfield {
    int columns = 0;  // samples along +X
    int rows = 0;     // samples along +Z
    float cellSize = 1.0f;
    glm::vec3 origin{0.0f};      // origin.y is added to every height
    std::vector<float> heights;  // row-major: heights[row * columns + column]

    float heightAt(int column, int row) const {
        return origin.y + heights[static_cast<std::size_t>(row) * columns + column];
    }
};

enum class NavObstacleShape : std::uint8_t { Box, Cylinder, Capsule };

// A solid the agents walk around. `center` is the middle of the shape; the
// shape's own axes are turned by `rotation` (a cylinder or capsule stands
// along its local +Y).
struct NavObstacle {
    NavObstacleShape shape = NavObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 halfExtents{0.5f};  // Box only
    float radius = 0.5f;          // Cylinder and Capsule
    float height = 1.0f;          // Cylinder and Capsule: full height, caps included
};

struct NavGeometry {
    NavHeightfield terrain;
    std::vector<NavObstacle> obstacles;

    // Sizes agree and every number is finite; the builder refuses anything else.
    bool isValid() const;
};

}  // namespace engine
