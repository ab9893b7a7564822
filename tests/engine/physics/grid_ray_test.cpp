// The ground ray's shortcuts (straight-down rays, blocks passed over whole)
// against the plain cell-by-cell walk: the same answer to the last bit.

#include "engine/physics/terrain_collider.h"
#include "engine/physics/terrain_raycast.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::detail {
namespace {

// Rolling ground with a few lone spikes and pits, 70 x 61 samples (blocks
// that do not divide the grid evenly).
Heightfield ground(bool summarised) {
    Heightfield field;
    field.samplesX = 70;
    field.samplesZ = 61;
    for (int z = 0; z < field.samplesZ; ++z)
        for (int x = 0; x < field.samplesX; ++x) {
            float h = 2.0f * std::sin(0.15f * x) * std::cos(0.11f * z);
            if ((x * 7 + z * 13) % 97 == 0) h += (x % 2 ? 9.0f : -7.0f);
            field.heights.push_back(h);
        }
    field.minHeight = *std::min_element(field.heights.begin(), field.heights.end());
    field.maxHeight = *std::max_element(field.heights.begin(), field.heights.end());
    if (summarised) field.summarise();
    return field;
}

TEST(GridRay, ShortcutsGiveThePlainWalksAnswer) {
    const Heightfield fast = ground(true), plain = ground(false);
    ASSERT_FALSE(fast.blockHigh.empty());
    ASSERT_TRUE(plain.blockHigh.empty());
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int hits = 0, misses = 0;
    for (glm::vec3 cell : {glm::vec3(1.0f), glm::vec3(2.0f, 0.5f, 1.5f)}) {
        for (int i = 0; i < 3000; ++i) {
            glm::vec3 o{unit(rng) * 160.0f - 10.0f, unit(rng) * 16.0f - 4.0f, unit(rng) * 110.0f - 10.0f};
            float turn = unit(rng) * 6.2831853f;
            // Mostly level shots, some steep, some straight up or down.
            float dip = i % 4 == 0 ? unit(rng) * 2.0f - 1.0f : (unit(rng) - 0.6f) * 0.2f;
            glm::vec3 d = glm::normalize(glm::vec3(std::sin(turn), dip, std::cos(turn)));
            if (i % 50 == 0) d = {0.0f, i % 100 == 0 ? -1.0f : 1.0f, 0.0f};
            float range = 5.0f + unit(rng) * 200.0f;
            GridHit a, b;
            bool hitFast = raycastGrid(fast, cell, o, d, range, a);
            ASSERT_EQ(hitFast, raycastGrid(plain, cell, o, d, range, b)) << "ray " << i;
            if (!hitFast) {
                ++misses;
                continue;
            }
            ++hits;
            EXPECT_EQ(a.distance, b.distance) << "ray " << i;
            EXPECT_EQ(a.normal, b.normal) << "ray " << i;
        }
    }
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 1000);
}

}  // namespace
}  // namespace engine::detail
