#pragma once
// The build's input as the tile workers read it: the tile layout over the
// terrain, and the obstacles turned into triangles once for all tiles.

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine::nav {

struct TileLayout {
    glm::vec3 boundsMin{0.0f};  // tile (0, 0) starts here; y spans all geometry
    glm::vec3 boundsMax{0.0f};
    float tileWorldSize = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
    // Added to every input height before voxelizing. Recast rounds surfaces up
    // to whole cells; this moves the rounded surface back onto the ground.
    float voxelShift = 0.0f;
};

TileLayout tileLayoutFor(const NavGeometry& geometry, const NavBuildSettings& settings);

struct ObstacleTriangles {
    struct Range {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        int firstIndex = 0;
        int indexCount = 0;
    };
    std::vector<float> vertices;  // x y z, voxelShift applied
    std::vector<int> indices;     // three per triangle, wound outwards
    std::vector<Range> obstacles;
};

ObstacleTriangles triangulateObstacles(const std::vector<NavObstacle>& obstacles, float voxelShift);

}  // namespace engine::nav
