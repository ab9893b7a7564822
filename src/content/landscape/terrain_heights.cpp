/*
 * Answers height and slope queries on the grid by finding the cell under a point, then the one of
 * its two triangles that holds the point. Both queries must split the cell alike, or the normal
 * would belong to another triangle than the height.
 */
#include "content/landscape/terrain_heights.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The cell under (x, z) and the position inside it, 0..1 each.
struct CellPoint {
    int x, z;
    float fx, fz;
};

// Needs at least 2 samples each way, which the callers check. The cell stops at samples - 2 so
// that its far corner exists: on the far edge of 5 samples, gx = 4 gives cell 3 with fx = 1.
CellPoint locate(const TerrainHeights& t, float x, float z) {
    float gx = std::clamp((x - t.origin.x) / t.cellSize, 0.0f, static_cast<float>(t.samplesX - 1));
    float gz = std::clamp((z - t.origin.z) / t.cellSize, 0.0f, static_cast<float>(t.samplesZ - 1));
    int cx = std::min(static_cast<int>(gx), t.samplesX - 2);
    int cz = std::min(static_cast<int>(gz), t.samplesZ - 2);
    return {cx, cz, gx - static_cast<float>(cx), gz - static_cast<float>(cz)};
}

}  // namespace

float TerrainHeights::sample(int x, int z) const {
    x = std::clamp(x, 0, samplesX - 1);
    z = std::clamp(z, 0, samplesZ - 1);
    return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(samplesX) + static_cast<std::size_t>(x)];
}

float TerrainHeights::heightAt(float x, float z) const {
    if (samplesX < 2 || samplesZ < 2) return origin.y;
    CellPoint c = locate(*this, x, z);
    float h00 = sample(c.x, c.z), h10 = sample(c.x + 1, c.z);
    float h01 = sample(c.x, c.z + 1), h11 = sample(c.x + 1, c.z + 1);
    // Each triangle is measured from its own right-angled corner. With h00 = 0, h10 = 1, h01 = 2,
    // h11 = 5 at (0.75, 0.5), the second applies: 5 - 0.75 - 2 = 2.25.
    float h = c.fx + c.fz <= 1.0f ? h00 + (h10 - h00) * c.fx + (h01 - h00) * c.fz
                                  : h11 + (h01 - h11) * (1.0f - c.fx) + (h10 - h11) * (1.0f - c.fz);
    return origin.y + h;
}

glm::vec3 TerrainHeights::normalAt(float x, float z) const {
    if (samplesX < 2 || samplesZ < 2) return {0.0f, 1.0f, 0.0f};
    CellPoint c = locate(*this, x, z);
    float h00 = sample(c.x, c.z), h10 = sample(c.x + 1, c.z);
    float h01 = sample(c.x, c.z + 1), h11 = sample(c.x + 1, c.z + 1);
    float slopeX = c.fx + c.fz <= 1.0f ? h10 - h00 : h11 - h01;
    float slopeZ = c.fx + c.fz <= 1.0f ? h01 - h00 : h11 - h10;
    return glm::normalize(glm::vec3(-slopeX / cellSize, 1.0f, -slopeZ / cellSize));
}

}  // namespace content
