// Where the level's props stand: every one at least 20 m from mission 1's
// start, the walker not inside a marker, the flee armed on a deer far from
// the player.

#include "content/level/mission_data.h"
#include "content/props_scene.h"
#include "engine/core/world.h"
#include "game/props/movetowards.h"
#include "game/props/testing.h"
#include "game/props/walkable.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

// Height is left out, so a prop on a hill above the start does not count as farther away.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST(PropsPlacement, EveryLevelPropKeepsTwentyMetresFromMissionOnesStart) {
    engine::World world;
    content::MissionsData data;
    data.missions[1].start = {-1000.0f, 0.0f, -400.0f};
    content::MissionSetups setups;
    // Slots are indexed by mission number, and only slot 1 is filled, so the placing code has to
    // cope with null set-ups.
    setups.setups.assign(18, nullptr);
    engine::SceneObject& setup = world.createObject("Mission1");
    setups.setups[1] = &setup;
    engine::SceneObject& deer = world.createObject("STAG 4", &setup);
    // 50 m and 80 m off the start along x and z, about 94.3 m in all, which leaves the flee
    // distance checked below well clear.
    deer.transform().setPosition({-950.0f, 0.0f, -320.0f});
    engine::SceneObject& player = world.createObject("FPS Player");
    player.transform().setPosition(data.missions[1].start);
    // The start, the set-up, the deer and the player must exist before this call. The deer goes in
    // without a game::testing component and comes out with one.
    content::placeLevelSceneProps(world, setups, data, {}, player);

    const glm::vec3 start = data.missions[1].start;
    int checked = 0;
    for (const char* name :
         {"Walker", "WalkerPoint0", "WalkerPoint1", "WalkerPoint2", "WalkerPoint3", "MoveTowardsProp",
          "MoveTowardsTarget", "WatchingOwl", "EdgeClimbLedge", "EdgeClimbTrigger"}) {
        engine::SceneObject* o = world.findAny(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_GE(flatDistance(o->transform().position(), start), content::kPropMinStartDistance) << name;
        ++checked;
    }
    EXPECT_EQ(checked, 10);

    auto* walkable = world.findAny("Walker")->getComponent<game::Walkable>();
    ASSERT_EQ(walkable->targetArray.size(), 4u);
    for (const auto& point : walkable->targetArray) {
        // Walkable ignores colliders with any other tag, so an untagged marker would leave the
        // walker stuck on its first destination.
        EXPECT_EQ(point->tag(), "Target");
        EXPECT_GT(flatDistance(point->transform().position(), world.findAny("Walker")->transform().position()), 3.0f);
    }
    auto* glide = world.findAny("MoveTowardsProp")->getComponent<game::movetowards>();
    EXPECT_EQ(glide->target.get(), world.findAny("MoveTowardsTarget")) << "a fixed target, not the player";

    auto* flee = deer.getComponent<game::testing>();
    ASSERT_NE(flee, nullptr);
    EXPECT_TRUE(flee->ijazat);
    EXPECT_EQ(flee->players.get(), &player);
    // The flee is already armed, so a deer placed within this distance of the player would bolt as
    // soon as the mission began.
    EXPECT_GT(flatDistance(deer.transform().position(), start), game::testing::kFleeDistance);
    ASSERT_EQ(flee->NEWPATH.size(), 1u);
    EXPECT_NE(flee->NEWPATH.front().get(), nullptr);
}

}  // namespace
