// Each mission's ground as the level builds it: the start kept clear of
// anything solid, water where the setting has it (layer 18, tagged "Water",
// a trigger), rocks and logs solid, the sun far up the way its light comes.

#include "content/level/level_ground.h"
#include "content/landscape/landscape.h"
#include "content/level/mission_data.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <memory>

namespace {

// Loads the file on the first call and keeps it for the whole run, so the tests share one copy and
// references into it stay valid.
const content::MissionsData& missions() {
    static const content::MissionsData data = content::loadMissionsFile();
    return data;
}

// Prepares the ground anew on each call. `n` is used directly as an index, so it must be a mission
// number from 1 to 17.
std::shared_ptr<content::LevelGround> groundOf(int n) {
    return content::prepareLevelGround(missions().missions[static_cast<std::size_t>(n)], n,
                                       content::navigationFileFor(n));
}

TEST(LevelGround, TwentyMetresRoundEveryStartAreClearOfAnythingSolid) {
    ASSERT_EQ(missions().error, "");
    for (int n = 1; n <= 17; ++n) {
        auto ground = groundOf(n);
        const content::LandscapePlan& plan = ground->plan;
        // Distances here are horizontal: the vec2 holds x and z, so a height difference cannot
        // make something near the start look far away.
        glm::vec2 start{missions().missions[static_cast<std::size_t>(n)].start.x,
                        missions().missions[static_cast<std::size_t>(n)].start.z};
        for (const content::TreePlacement& t : plan.trees)
            EXPECT_GE(glm::distance(glm::vec2(t.position.x, t.position.z), start), 20.0f) << "mission " << n;
        // Ponds are measured from an edge drawn at one and a half radii, not from the centre. A
        // pond of radius 10 must therefore have its centre at least 20 + 15 = 35 m from the start.
        for (const content::Pond& p : plan.ponds)
            EXPECT_GE(glm::distance(p.center, start) - p.radius * 1.5f, 20.0f) << "mission " << n;
        int nearGrass = 0;
        for (const content::PropPlacement& p : plan.props) {
            float d = glm::distance(glm::vec2(p.position.x, p.position.z), start);
            // Grass tufts and flowers are allowed inside the clear circle, but no closer than 2.5
            // m. Every other kind of prop counts as solid and must keep the full 20 m.
            bool small = p.kind == content::PropKind::GrassTuft || p.kind == content::PropKind::Flower;
            if (small) {
                EXPECT_GE(d, 2.5f) << "mission " << n;
                // The comparison adds 1 or 0, so this counts the tufts and flowers inside the
                // circle; the check after the loop fails if the clearing is bare.
                nearGrass += d < 20.0f;
            } else {
                EXPECT_GE(d, 20.0f) << "mission " << n;
            }
        }
        EXPECT_GT(nearGrass, 0) << "mission " << n << ": grass grows where the player starts";
    }
}

TEST(LevelGround, WaterRocksLogsAndTheSun) {
    int lakeside = 0;
    // Zero stands for "not found", which works because missions count from 1, and it also ends the
    // search at the first match.
    for (int n = 1; n <= 17 && !lakeside; ++n)
        if (missions().missions[static_cast<std::size_t>(n)].setting == "misty lakeside") lakeside = n;
    ASSERT_NE(lakeside, 0);
    auto ground = groundOf(lakeside);
    ASSERT_FALSE(ground->plan.ponds.empty());
    engine::World world;
    content::LandscapeObjects built = content::buildLandscape(world, ground->plan);
    world.tick(1.0f / 60.0f);

    std::vector<engine::SceneObject*> water;
    world.findAllWithTag(content::kWaterTag, water);
    // Equal counts mean one tagged object for each pond.
    ASSERT_EQ(water.size(), ground->plan.ponds.size());
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    for (engine::SceneObject* w : water) {
        EXPECT_EQ(w->layer(), 18);
        auto* volume = w->getComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        // A cast from above meets the water first; one that leaves layer 18 out meets the pond's bed.
        glm::vec3 above = w->transform().position() + glm::vec3(0.0f, 10.0f, 0.0f);
        engine::RaycastHit hit;
        // The cast starts 10 above the water and is 30 long, so it can reach 20 below the surface,
        // which leaves room for the bed.
        ASSERT_TRUE(physics.raycast(above, {0, -1, 0}, 30.0f, engine::kAllLayers, hit));
        EXPECT_EQ(hit.object, w);
        // Clearing bit 18 takes only the water's layer out of the mask.
        ASSERT_TRUE(physics.raycast(above, {0, -1, 0}, 30.0f, engine::kAllLayers & ~(1u << 18), hit));
        EXPECT_EQ(hit.object, built.terrain);
        EXPECT_LT(hit.point.y, w->transform().position().y);
    }
    for (const content::PropPlacement& p : ground->plan.props) {
        // Only the first rock or log in the plan is tested, as the break below ends the loop.
        // Either name is accepted for what the cast meets.
        if (p.kind != content::PropKind::Rock && p.kind != content::PropKind::Log) continue;
        engine::RaycastHit hit;
        ASSERT_TRUE(
            physics.raycast(p.position + glm::vec3(0.0f, 8.0f, 0.0f), {0, -1, 0}, 20.0f, engine::kAllLayers, hit));
        EXPECT_TRUE(hit.object->name() == "Rock" || hit.object->name() == "Log") << hit.object->name();
        break;
    }

    ASSERT_NE(built.sun, nullptr);
    EXPECT_EQ(built.sun->name(), "Sun");
    ASSERT_NE(built.sun->getComponent<engine::Light>(), nullptr);
    const content::TerrainHeights& t = ground->plan.heights;
    // The middle of the terrain is half its width and depth from its origin corner; the sun's
    // distance and direction are measured from there.
    glm::vec3 centre = t.origin + glm::vec3(t.width() * 0.5f, 0.0f, t.depth() * 0.5f);
    glm::vec3 toSun = built.sun->transform().position() - centre;
    EXPECT_NEAR(glm::length(toSun), content::kSunDistance, 0.5f);
    // A dot product of 1 means the sun's forward axis points from where it stands to the middle of
    // the terrain. Moving the sun without turning it to match would fail here.
    EXPECT_NEAR(glm::dot(glm::normalize(toSun), -built.sun->transform().forward()), 1.0f, 1e-4f);
    EXPECT_GT(toSun.y, 0.0f);
}

}  // namespace
