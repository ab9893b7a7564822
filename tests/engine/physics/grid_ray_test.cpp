// Rays straight down take a short way over the ground grid: the triangle
// below, solved directly. Checked against the triangles' own planes, on cell
// edges and diagonals too.

#include "engine/physics/terrain_collider.h"
#include "engine/physics/terrain_raycast.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::detail {
namespace {

Heightfield ground() {
    Heightfield field;
    field.samplesX = 21;
    field.samplesZ = 17;
    for (int z = 0; z < field.samplesZ; ++z)
        for (int x = 0; x < field.samplesX; ++x)
            field.heights.push_back(2.0f * std::sin(0.7f * x) * std::cos(0.45f * z) + ((x * 7 + z * 3) % 5) * 0.3f);
    field.minHeight = *std::min_element(field.heights.begin(), field.heights.end());
    field.maxHeight = *std::max_element(field.heights.begin(), field.heights.end());
    return field;
}

// The height of the ground at (x, z) in grid space and its up normal, from
// the two triangles of the cell split along the diagonal from (x + 1, z) to (x, z + 1).
float heightAt(const Heightfield& f, glm::vec3 cell, float x, float z, glm::vec3& normal) {
    int ix = std::clamp(static_cast<int>(std::floor(x / cell.x)), 0, f.samplesX - 2);
    int iz = std::clamp(static_cast<int>(std::floor(z / cell.z)), 0, f.samplesZ - 2);
    float u = x / cell.x - ix, v = z / cell.z - iz;
    float h00 = f.at(ix, iz), h10 = f.at(ix + 1, iz), h01 = f.at(ix, iz + 1), h11 = f.at(ix + 1, iz + 1);
    float gx, gz, h;
    if (u + v <= 1.0f) {
        gx = h10 - h00, gz = h01 - h00;
        h = h00 + gx * u + gz * v;
    } else {
        gx = h11 - h01, gz = h11 - h10;
        h = h11 - gx * (1.0f - u) - gz * (1.0f - v);
    }
    normal = glm::normalize(glm::vec3(-gx * cell.y / cell.x, 1.0f, -gz * cell.y / cell.z));
    return h * cell.y;
}

TEST(GridRay, StraightDownMeetsTheTriangleBelow) {
    const Heightfield field = ground();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (glm::vec3 cell : {glm::vec3(1.0f), glm::vec3(2.0f, 0.5f, 1.5f)}) {
        float sizeX = (field.samplesX - 1) * cell.x, sizeZ = (field.samplesZ - 1) * cell.z;
        for (int i = 0; i < 600; ++i) {
            float x = unit(rng) * sizeX, z = unit(rng) * sizeZ;
            if (i % 6 == 1) x = std::floor(x / cell.x) * cell.x;  // on a cell edge
            if (i % 6 == 2)
                z = (1.0f - (x / cell.x - std::floor(x / cell.x)) + std::floor(z / cell.z)) * cell.z;  // on a diagonal
            if (i % 6 == 3) x = sizeX, z = 0.0f;                                                       // the far corner
            glm::vec3 normal;
            float ground = heightAt(field, cell, x, z, normal);
            GridHit hit;
            ASSERT_TRUE(raycastGrid(field, cell, {x, 10.0f, z}, {0, -1, 0}, 30.0f, hit)) << x << " " << z;
            EXPECT_NEAR(hit.distance, 10.0f - ground, 1e-4f) << x << " " << z;
            // On the diagonal either triangle's normal is right.
            if (i % 6 != 2) {
                EXPECT_NEAR(glm::dot(hit.normal, normal), 1.0f, 1e-5f) << x << " " << z;
            }
            // Short of the ground, from below it, and beside the grid: nothing.
            EXPECT_FALSE(raycastGrid(field, cell, {x, 10.0f, z}, {0, -1, 0}, 9.99f - ground, hit)) << x << " " << z;
            EXPECT_FALSE(raycastGrid(field, cell, {x, -10.0f, z}, {0, 1, 0}, 30.0f, hit)) << x << " " << z;
            EXPECT_FALSE(raycastGrid(field, cell, {x + sizeX + 0.1f, 10.0f, z}, {0, -1, 0}, 30.0f, hit));
        }
    }
}

}  // namespace
}  // namespace engine::detail
