/*
 * Builds meshes from the fixture's 40 m field and checks what paths, heights, nearest points and
 * raycasts answer, then that the build gives the same bytes on one thread and on several. The
 * ground formula and the box are known exactly, so expected values are worked out from the same
 * numbers that fed the build. Each test builds its own mesh and asks it directly, without a world
 * or any frames. On the flat field the ground is at y = 2, which is why the query points carry
 * that height.
 */
#include "nav_fixture.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace navtest;
using engine::NavMesh;
using engine::NavPathStatus;

namespace {

// Distance from the box's footprint (zero inside it) of the segment a-b, sampled finely.
float closestApproachToBox(glm::vec3 a, glm::vec3 b) {
    float best = std::numeric_limits<float>::max();
    // Both ends are sampled, 201 points in all, so a 24 m segment is probed every 12 cm. Sampling
    // can only overstate the true distance, never understate it.
    for (int i = 0; i <= 200; ++i) {
        glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 200.0f);
        // The clamp to zero drops an axis on which the point is within the box's extent. At (20,
        // 18) dx is 0 and dz is 2 - 1 = 1, so the distance is 1 m.
        float dx = std::max(std::abs(p.x - kBoxCenter.x) - kBoxHalf.x, 0.0f);
        float dz = std::max(std::abs(p.z - kBoxCenter.z) - kBoxHalf.z, 0.0f);
        best = std::min(best, std::hypot(dx, dz));
    }
    return best;
}

}  // namespace

TEST(NavMeshQueries, PathGoesAroundTheBoxAndKeepsTheAgentRadiusFromIt) {
    auto mesh = NavMesh::build(fieldGeometry(), testSettings());
    ASSERT_GT(mesh->tileCount(), 4) << "the field should be cut into several tiles";
    Field flat;
    std::vector<glm::vec3> corners;
    // Straight through the box, and grazing its corner from the side.
    struct Case {
        // The footprint spans x 14 to 26 and z 19 to 21. Each of the three straight lines enters
        // it, the second through its centre, so a direct segment cannot pass.
        glm::vec3 from, to;
    } cases[] = {{{20, 2, 8}, {20, 2, 32}}, {{10, 2, 12}, {30, 2, 28}}, {{4, 2, 20}, {36, 2, 20.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.z << " to " << c.to.x << "," << c.to.z);
        ASSERT_EQ(mesh->findPath(c.from, c.to, corners), NavPathStatus::Complete);
        ASSERT_GE(corners.size(), 2u);
        EXPECT_NEAR(glm::distance(corners.front(), c.from), 0.0f, 0.3f);
        EXPECT_NEAR(glm::distance(corners.back(), c.to), 0.0f, 0.3f);
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            length += glm::distance(corners[i - 1], corners[i]);
            // The mesh is cut back by the agent radius (0.5 m), less a cell of rounding.
            EXPECT_GT(closestApproachToBox(corners[i - 1], corners[i]), 0.5f - 0.3f) << "segment " << i;
        }
        // No route is shorter than the straight line; the centimetre allows for path ends that lie
        // slightly off the points asked for.
        EXPECT_GE(length, glm::distance(c.from, c.to) - 0.01f);
    }
}

TEST(NavMeshQueries, UnreachableGoalGivesAPartialPathEndingNearIt) {
    // A goal on top of the box: the box top is walkable but cannot be climbed onto.
    auto mesh = NavMesh::build(fieldGeometry(), testSettings());
    std::vector<glm::vec3> corners;
    // The fixture sinks the box 0.2 m into the ground, so its top is at 2 + 3 - 0.2 = 4.8 m.
    glm::vec3 top{20, 2 + 2 * kBoxHalf.y - 0.2f, 20};
    ASSERT_EQ(mesh->findPath({20, 2, 8}, top, corners), NavPathStatus::Partial);
    EXPECT_FALSE(insideBoxFootprint(corners.back()));
    EXPECT_LT(corners.back().y, 2.5f) << "the path stays on the ground";
}

TEST(NavMeshQueries, HeightAndNearestPointLieOnASlopedSurface) {
    Field slope{0.15f};
    auto mesh = NavMesh::build(fieldGeometry(slope), testSettings());
    // No z here falls in the wall's strip, 19 to 21, so each sample is over open ground.
    for (float x : {1.0f, 7.3f, 19.2f, 26.0f, 38.4f}) {
        for (float z : {1.0f, 12.7f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << x << "," << z);
            auto h = mesh->heightAt(x, z);
            ASSERT_TRUE(h.has_value());
            EXPECT_NEAR(*h, slope.ground(x, z), 0.1f);
            // From above the ground, the nearest mesh point is straight below.
            auto p = mesh->nearestPoint({x, slope.ground(x, z) + 1.5f, z});
            ASSERT_TRUE(p.has_value());
            // On this slope the closest point in space would lie about 0.2 m aside of the one
            // straight below, so the tight tolerance demands a vertical drop.
            EXPECT_NEAR(p->x, x, 1e-3f);
            EXPECT_NEAR(p->z, z, 1e-3f);
            EXPECT_NEAR(p->y, slope.ground(x, z), 0.1f);
        }
    }
    EXPECT_FALSE(mesh->heightAt(-5.0f, 10.0f).has_value()) << "off the field";
    // An answer is allowed if it is the box top at 4.8 m; one below 3 m would be ground inside the
    // box.
    EXPECT_FALSE(mesh->heightAt(20.0f, 20.0f).has_value() && *mesh->heightAt(20.0f, 20.0f) < 3.0f)
        << "no ground under the box";
}

TEST(NavMeshQueries, RaycastStopsAtTheBoxButNotInTheOpen) {
    auto mesh = NavMesh::build(fieldGeometry(), testSettings());
    auto blocked = mesh->raycast({20, 2, 8}, {20, 2, 32});
    EXPECT_TRUE(blocked.hit);
    EXPECT_LT(blocked.position.z, kBoxCenter.z - kBoxHalf.z);
    EXPECT_GT(blocked.position.z, kBoxCenter.z - kBoxHalf.z - 1.0f);
    EXPECT_LT(blocked.normal.z, -0.9f) << "the wall faces the ray";

    auto open = mesh->raycast({5, 2, 5}, {12, 2, 35});
    EXPECT_FALSE(open.hit);
    EXPECT_FLOAT_EQ(open.fraction, 1.0f);
    EXPECT_NEAR(open.position.x, 12.0f, 1e-3f);
    EXPECT_NEAR(open.position.z, 35.0f, 1e-3f);
}

TEST(NavMeshQueries, BrokenGeometryGivesAnEmptyMeshThatAnswersNothing) {
    engine::NavGeometry mismatched = fieldGeometry();
    // The grid has 81 x 81 samples, so 6561 heights are expected and 6560 are left.
    mismatched.terrain.heights.pop_back();
    engine::NavGeometry notFinite = fieldGeometry();
    notFinite.terrain.heights[7] = std::nanf("");
    engine::NavGeometry badObstacle = fieldGeometry();
    badObstacle.obstacles[0].center.x = std::numeric_limits<float>::infinity();
    for (const engine::NavGeometry* g : {&mismatched, &notFinite, &badObstacle}) {
        // Without clearing, the message logged for the previous geometry would satisfy the check
        // for this one.
        engine::log::clearRing();
        auto mesh = NavMesh::build(*g, testSettings());
        EXPECT_TRUE(engine::log::contains("not usable"));
        EXPECT_EQ(mesh->tileCount(), 0);
        std::vector<glm::vec3> corners;
        EXPECT_EQ(mesh->findPath({5, 2, 5}, {30, 2, 30}, corners), NavPathStatus::None);
        EXPECT_FALSE(mesh->nearestPoint({5, 2, 5}).has_value());
        EXPECT_FALSE(mesh->heightAt(5, 5).has_value());
        EXPECT_FALSE(mesh->raycast({5, 2, 5}, {30, 2, 30}).hit);
    }
}

// Runs are the same whatever the number of worker threads: the mesh built
// on one thread and on several is the same, tile for tile, byte for byte.
TEST(NavMeshBuild, IsTheSameWhateverTheNumberOfThreads) {
    auto tilesBuiltWith = [](int threads) {
        engine::NavBuildSettings settings = testSettings();
        settings.threads = threads;
        const std::filesystem::path file = scratchPath("threads_" + std::to_string(threads)) / "mesh.navmesh";
        EXPECT_TRUE(NavMesh::build(fieldGeometry(), settings)->save(file));
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove_all(file.parent_path());
        // The file header carries the settings' key (threads included); the tiles follow it.
        return bytes.substr(std::min<std::size_t>(64, bytes.size()));
    };
    const std::string single = tilesBuiltWith(1);
    // If saving failed, each run would return an empty string and the comparisons below would
    // pass, so a real amount of data is required first.
    ASSERT_GT(single.size(), 1000u);
    for (int threads : {2, 3, 8}) EXPECT_EQ(tilesBuiltWith(threads), single) << threads << " threads";
}
