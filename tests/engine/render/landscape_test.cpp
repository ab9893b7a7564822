// The landscape builder: the same land for the same seed, one ground for the
// eye, the feet and the deer (mesh, heightAt and the physics terrain agree),
// trees where trees may grow, and a forest that stays a handful of batches.

#include "content/landscape/landscape.h"
#include "content/landscape/terrain_chunks.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

namespace {

using content::LandscapePlan;
using content::LandscapeSettings;

// Small enough to build in a moment, big enough for hills, rim and forest.
LandscapeSettings smallLand(std::uint32_t seed) {
    LandscapeSettings s;
    s.seed = seed;
    s.size = 200.0f;
    s.cellSize = 2.5f;
    s.treeCount = 300;
    s.forestRadius = 90.0f;
    s.clearings = {{{10.0f, -20.0f}, 15.0f}, {{-40.0f, 30.0f}, 8.0f}};
    return s;
}

TEST(Landscape, SameSeedSameLandOtherSeedOtherLand) {
    LandscapePlan a = content::planLandscape(smallLand(3));
    LandscapePlan b = content::planLandscape(smallLand(3));
    LandscapePlan c = content::planLandscape(smallLand(4));
    EXPECT_EQ(a.heights.heights, b.heights.heights);
    ASSERT_EQ(a.trees.size(), b.trees.size());
    for (std::size_t i = 0; i < a.trees.size(); ++i) EXPECT_EQ(a.trees[i].position, b.trees[i].position);
    EXPECT_NE(a.heights.heights, c.heights.heights);
    EXPECT_EQ(a.heights.samplesX, 81);
    EXPECT_EQ(a.heights.origin, glm::vec3(-100.0f, 0.0f, -100.0f));
}

TEST(Landscape, HeightAtIsTheSurfaceOfTheGridsTriangles) {
    content::TerrainHeights t;
    t.samplesX = 3;
    t.samplesZ = 2;
    t.cellSize = 2.0f;
    t.origin = {10.0f, 1.0f, 20.0f};
    t.heights = {0, 4, 8, 4, 2, 6};                   // rows along +x: z = 0 then z = 1
    EXPECT_FLOAT_EQ(t.heightAt(12.0f, 20.0f), 5.0f);  // a sample, plus origin.y
    EXPECT_FLOAT_EQ(t.heightAt(11.0f, 21.0f), 5.0f);  // on the diagonal (1,0)-(0,1): the mean of 4 and 4, plus 1
    EXPECT_FLOAT_EQ(t.heightAt(10.5f, 20.5f), 1.0f + 0.25f * 4 + 0.25f * 4);                  // the lower triangle
    EXPECT_FLOAT_EQ(t.heightAt(11.5f, 21.5f), 1.0f + 2 + 0.25f * (4 - 2) + 0.25f * (4 - 2));  // the upper one
    EXPECT_FLOAT_EQ(t.heightAt(-50.0f, 20.0f), 1.0f);  // outside: the nearest edge
    glm::vec3 n = t.normalAt(10.5f, 20.5f);
    EXPECT_NEAR(glm::dot(n, glm::normalize(glm::vec3(-2, 1, -2))), 1.0f, 1e-5f);
}

TEST(Landscape, MeshPhysicsAndHeightAtAgree) {
    LandscapePlan plan = content::planLandscape(smallLand(5));
    engine::World world;
    engine::physicsOf(world);
    content::LandscapeObjects objects = content::buildLandscape(world, plan);
    ASSERT_NE(objects.terrain, nullptr);
    world.tick(1.0f / 60.0f);
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    for (float x = -97.0f; x < 97.0f; x += 13.7f)
        for (float z = -97.0f; z < 97.0f; z += 11.3f) {
            engine::RaycastHit hit;
            ASSERT_TRUE(physics.raycast({x, 500.0f, z}, {0, -1, 0}, 1000.0f, engine::kAllLayers, hit)) << x << "," << z;
            EXPECT_NEAR(hit.point.y, plan.heights.heightAt(x, z), 2e-3f) << x << "," << z;
        }
    // The drawn ground is the same grid: the terrain mesh's samples are the heights.
    engine::Mesh ground =
        engine::makeTerrain(plan.heights.samplesX, plan.heights.samplesZ, plan.heights.cellSize, plan.heights.heights);
    const engine::Vertex& v = ground.vertices[static_cast<std::size_t>(40 * plan.heights.samplesX + 17)];
    glm::vec3 p = v.position + plan.heights.origin;
    EXPECT_FLOAT_EQ(plan.heights.heightAt(p.x, p.z), p.y);
    engine::NavHeightfield nav = content::navHeightfield(plan.heights);
    EXPECT_FLOAT_EQ(nav.heightAt(17, 40), p.y);
}

TEST(Landscape, TreesGrowOnTheGroundOutsideClearingsAndOffSteepSlopes) {
    LandscapeSettings settings = smallLand(6);
    LandscapePlan plan = content::planLandscape(settings);
    EXPECT_EQ(plan.trees.size(), 300u);
    std::set<int> kinds;
    for (const content::TreePlacement& tree : plan.trees) {
        glm::vec2 at{tree.position.x, tree.position.z};
        EXPECT_NEAR(tree.position.y, plan.heights.heightAt(at.x, at.y), 0.2f);
        EXPECT_LE(glm::length(at), settings.forestRadius);
        for (const content::Clearing& c : settings.clearings) EXPECT_GE(glm::distance(at, c.center), c.radius);
        glm::vec3 n = plan.heights.normalAt(at.x, at.y);
        EXPECT_LE(std::sqrt(1.0f - n.y * n.y) / n.y, settings.maxTreeSlope + 1e-4f);
        kinds.insert(static_cast<int>(tree.kind));
    }
    EXPECT_EQ(kinds.size(), 3u);
}

TEST(Landscape, ChunksCoverTheGroundWithItsOwnVertices) {
    LandscapePlan plan = content::planLandscape(smallLand(7));
    const content::TerrainHeights& t = plan.heights;
    engine::Mesh ground = engine::makeTerrain(t.samplesX, t.samplesZ, t.cellSize, t.heights);
    auto chunks = content::cutTerrainChunks(ground, t.samplesX, t.samplesZ, 32, 6.0f);
    ASSERT_EQ(chunks.size(), 9u);  // 80 cells: 32 + 32 + 16 each way
    std::size_t surfaceTriangles = 0;
    for (const content::TerrainChunk& chunk : chunks) {
        for (const engine::Mesh* m : {chunk.near.get(), chunk.far.get()}) {
            for (const engine::Vertex& v : m->vertices) {
                // Surface vertices sit on the grid; skirt vertices hang below it.
                glm::vec3 p = v.position + t.origin;
                float surface = t.heightAt(p.x, p.z);
                EXPECT_TRUE(std::abs(p.y - surface) < 1e-3f || std::abs(p.y - (surface - 6.0f)) < 1e-3f);
            }
        }
        std::size_t skirt = 0;
        for (const engine::Vertex& v : chunk.near->vertices)
            skirt +=
                v.position.y + t.origin.y < t.heightAt(v.position.x + t.origin.x, v.position.z + t.origin.z) - 1.0f;
        // Each rim vertex has one skirt vertex and one skirt quad.
        surfaceTriangles += chunk.near->triangleCount() - 2 * skirt;
        EXPECT_LT(chunk.far->triangleCount(), chunk.near->triangleCount() / 2);
    }
    EXPECT_EQ(surfaceTriangles, ground.triangleCount());
}

TEST(Landscape, AForestIsAHandfulOfBatches) {
    engine::World world;
    LandscapePlan plan = content::planLandscape(smallLand(8));
    content::LandscapeObjects objects = content::buildLandscape(world, plan);
    ASSERT_EQ(objects.trees->children().size(), plan.trees.size());
    engine::BatchSet& batches = engine::renderOf(world).batches();
    batches.sync();
    std::size_t treeBatches = 0, treeInstances = 0;
    for (const auto& b : batches.batches()) {
        if (b->members.front()->object().parent() != objects.trees) continue;
        ++treeBatches;
        treeInstances += b->instances.size();
    }
    EXPECT_EQ(treeBatches, 3u);
    EXPECT_EQ(treeInstances, plan.trees.size());
    EXPECT_EQ(batches.batches().size(), 3u + 9u);  // the kinds of tree and the ground's chunks
}

}  // namespace
