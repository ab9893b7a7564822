#pragma once
// The ground as a grid of heights, on the CPU: what is drawn, what the feet
// stand on and what the deer walk over are all this one grid. Sample (x, z)
// sits at origin + (x * cellSize, height, z * cellSize); each cell is two
// flat triangles split along the diagonal from (x + 1, z) to (x, z + 1), the
// same as the terrain mesh and the physics terrain, so heightAt() is exactly
// the surface.

#include <glm/vec3.hpp>

#include <vector>

namespace content {

struct TerrainHeights {
    int samplesX = 0;
    int samplesZ = 0;
    float cellSize = 1.0f;
    glm::vec3 origin{0.0f};      // world position of sample (0, 0); heights are added to origin.y
    std::vector<float> heights;  // samplesX * samplesZ, rows along +x, one row after another along +z

    float sample(int x, int z) const;  // clamped to the grid
    // World x, z; outside the grid, the nearest edge.
    float heightAt(float x, float z) const;
    // Upward unit normal of the triangle under (x, z).
    glm::vec3 normalAt(float x, float z) const;
    float width() const { return static_cast<float>(samplesX - 1) * cellSize; }
    float depth() const { return static_cast<float>(samplesZ - 1) * cellSize; }
};

}  // namespace content
