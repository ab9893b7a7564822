// A frame of walking deer must not touch the heap: with two hundred of them
// on a phone, small allocations every frame add up to stutter.

#include "nav_fixture.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

using namespace navtest;

TEST(SteadyFrame, WalkingAlongPathsAllocatesNothing) {
    NavWorld level;
    engine::World& world = level.world;
    for (int i = 0; i < 12; ++i) {
        float x = 4.0f + 2.5f * static_cast<float>(i);
        auto& holder = world.createObject("path");
        for (glm::vec2 p : {glm::vec2(x, 4), glm::vec2(x + 3, 14), glm::vec2(x, 36), glm::vec2(x - 2, 26)})
            world.createObject("point", &holder).transform().setPosition(level.onGround(p.x, p.y));
        auto& path = holder.addComponent<engine::WaypointPath>();
        auto& deer = world.createObject("deer");
        deer.transform().setPosition(level.onGround(x, 2));
        deer.addComponent<engine::NavMeshAgent>().speed = 5.0f;
        auto& mover = deer.addComponent<engine::PathMover>();
        mover.loopType = i % 2 ? engine::PathLoopType::PingPong : engine::PathLoopType::Loop;
        mover.setPath(path);
    }
    runFrames(world, 120);

    // Long enough for every deer to pass several waypoints, and to be
    // stopped and sent on again.
    auto* first = world.findComponent<engine::PathMover>();
    int changes = 0;
    int lastPoint = first->currentPoint;
    const long before = allocationCount();
    for (int frame = 0; frame < 1200; ++frame) {
        world.tick(kDt);
        if (frame == 400) first->stop();
        if (frame == 460) first->startMove();
        if (first->currentPoint != lastPoint) {
            ++changes;
            lastPoint = first->currentPoint;
        }
    }
    const long allocations = allocationCount() - before;
    EXPECT_GE(changes, 3) << "the deer should have walked on between waypoints";
    EXPECT_EQ(allocations, 0);
}
