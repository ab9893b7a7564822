/*
 * Runs a PathMover and a NavMeshAgent on one object in a ticking world and checks which waypoints
 * are taken up, how stopping and speed behave, and what scripts can reach by name. The mover picks
 * the waypoint and the agent does the walking, so tests watch currentPoint on the one and position
 * and velocity on the other. Most tests begin with a Herd, which ticks one frame so that the
 * components have started before a path is given. After that, setPath() sets the mover going,
 * while a path written straight into pathContainer needs startMove().
 */
#include "nav_fixture.h"

#include "engine/core/describe.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

using namespace navtest;
using engine::NavMeshAgent;
using engine::PathLoopType;
using engine::PathMover;
using engine::SceneObject;
using engine::WaypointPath;

namespace {

// Height is left out, so a difference in y between agent and waypoint does not count as distance
// still to go.
float horizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A deer with its mover, and two paths: a square around the box and a short line.
struct Herd : NavWorld {
    Herd() {
        square = &makePath("square", {{8, 8}, {32, 8}, {32, 32}, {8, 32}});
        line = &makePath("line", {{4, 12}, {4, 28}});
        SceneObject& deer = world.createObject("STAG 1");
        deer.transform().setPosition(onGround(36, 36));
        agent = &deer.addComponent<NavMeshAgent>();
        mover = &deer.addComponent<PathMover>();
        // A 24 m side of the square takes about 4 s at this speed, so the eight changes asked for
        // below fit well within the 60 s limit of headings().
        agent->speed = 6.0f;
        runFrames(world, 1);  // start()
    }

    // Each point becomes a child of the holder, created in list order, and the tests rely on child
    // i being waypoint i. The y of a vec2 here is the z coordinate on the field.
    WaypointPath& makePath(const char* name, std::vector<glm::vec2> points) {
        SceneObject& holder = world.createObject(name);
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject& point = world.createObject(std::string(name) + std::to_string(i), &holder);
            point.transform().setPosition(onGround(points[i].x, points[i].y));
        }
        return holder.addComponent<WaypointPath>();
    }

    // The waypoints the mover heads for, in order, as it changes its mind;
    // each change must come when the agent is at the waypoint it leaves.
    std::vector<int> headings(int changes, float seconds = 60.0f) {
        // The list starts with the present waypoint, so headings(6) returns seven entries. If time
        // runs out first the list is shorter, and the caller's comparison fails.
        std::vector<int> order{mover->currentPoint};
        for (int frame = 0; frame < static_cast<int>(seconds / kDt) && static_cast<int>(order.size()) <= changes;
             ++frame) {
            world.tick(kDt);
            if (mover->currentPoint == order.back()) continue;
            glm::vec3 left = mover->pathContainer->waypoint(order.back());
            // The position is read after the tick that changed the waypoint. At 6 m/s a frame
            // covers 0.1 m, so the slack is two frames of travel.
            EXPECT_LT(horizontalDistance(agent->transform().position(), left), mover->reachDistance + 0.2f)
                << "left waypoint " << order.back() << " before reaching it";
            order.push_back(mover->currentPoint);
        }
        return order;
    }

    WaypointPath* square = nullptr;
    WaypointPath* line = nullptr;
    NavMeshAgent* agent = nullptr;
    PathMover* mover = nullptr;
};

}  // namespace

TEST(PathMover, FollowsThePathInOrderAndLoops) {
    Herd herd;
    herd.mover->setPath(*herd.square);
    EXPECT_TRUE(herd.mover->onStart);
    EXPECT_TRUE(herd.mover->moveToPath);
    EXPECT_EQ(herd.headings(6), (std::vector<int>{0, 1, 2, 3, 0, 1, 2}));
}

TEST(PathMover, PingPongTurnsBackAtEachEnd) {
    Herd herd;
    herd.mover->loopType = PathLoopType::PingPong;
    herd.mover->setPath(*herd.square);
    // An end waypoint appears once per turn: 3 is followed by 2, and 0 by 1.
    EXPECT_EQ(herd.headings(8), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
}

TEST(PathMover, MoveToPathWalksToTheCurrentWaypointFirst) {
    Herd herd;
    // From (36, 36) the nearest waypoint is 2; the mover still goes to 0 first, over the mesh.
    herd.mover->setPath(*herd.square);
    glm::vec3 start = herd.agent->transform().position();
    int frames = 0;
    // The cap of 30 s of frames ends the loop if the waypoint is never reached; the check after it
    // then fails.
    while (herd.mover->currentPoint == 0 && frames < 30 * 60) {
        herd.world.tick(kDt);
        ++frames;
        // The straight line from (36, 36) to (8, 8) runs through the centre of the box, so a mover
        // that ignored the mesh would be caught here.
        ASSERT_FALSE(insideBoxFootprint(herd.agent->transform().position(), 0.3f));
    }
    EXPECT_EQ(herd.mover->currentPoint, 1);
    // It walked there: the trip took about as long as the way around the box at its speed.
    float seconds = static_cast<float>(frames) * kDt;
    // The straight distance is about 39.6 m, or 6.6 s at 6 m/s. An agent that was moved there in a
    // jump would need far fewer frames.
    EXPECT_GT(seconds, horizontalDistance(start, herd.square->waypoint(0)) / herd.agent->speed);
}

TEST(PathMover, WithoutMoveToPathTheAgentIsPutOnThePathAtOnce) {
    Herd herd;
    // The fields are written by hand because moveToPath reads true after setPath().
    herd.mover->pathContainer = herd.square;
    herd.mover->moveToPath = false;
    herd.mover->currentPoint = 2;
    herd.mover->startMove();
    EXPECT_LT(horizontalDistance(herd.agent->transform().position(), herd.square->waypoint(2)), 0.1f);
    // Being put on waypoint 2 counts as reaching it, so the mover is already heading for 3 before
    // any frame has run.
    EXPECT_EQ(herd.mover->currentPoint, 3);
    EXPECT_EQ(herd.headings(2), (std::vector<int>{3, 0, 1}));
}

TEST(PathMover, StopHaltsTheAgentAtOnce) {
    Herd herd;
    herd.mover->setPath(*herd.square);
    runFrames(herd.world, 90);
    // The agent must really be walking here, or the standstill checked below would prove nothing.
    ASSERT_GT(glm::length(herd.agent->velocity), 3.0f);

    herd.mover->stop();
    EXPECT_FALSE(herd.mover->isMoving());
    glm::vec3 at = herd.agent->transform().position();
    int point = herd.mover->currentPoint;
    runFrames(herd.world, 120);
    // Two seconds at full speed would be 12 m. The comparison is exact, so not even a small drift
    // while braking is accepted.
    EXPECT_EQ(herd.agent->transform().position(), at);
    EXPECT_EQ(herd.mover->currentPoint, point);
    EXPECT_TRUE(herd.agent->isStopped);

    // A new path sets it going again.
    herd.mover->setPath(*herd.line);
    runFrames(herd.world, 30);
    EXPECT_GT(glm::length(herd.agent->velocity), 3.0f);
}

TEST(PathMover, SpeedChangedBeforeSetPathStaysForLaterPaths) {
    Herd herd;
    herd.mover->changeSpeed(2.0f);
    herd.mover->setPath(*herd.square);
    EXPECT_FLOAT_EQ(herd.agent->speed, 2.0f);
    runFrames(herd.world, 120);
    EXPECT_NEAR(glm::length(herd.agent->velocity), 2.0f, 0.05f);

    // Neither a change of path nor a stop may bring back the 6 m/s that Herd gave the agent.
    herd.mover->setPath(*herd.line);
    herd.mover->stop();
    herd.mover->setPath(*herd.square);
    EXPECT_FLOAT_EQ(herd.agent->speed, 2.0f);
    EXPECT_FLOAT_EQ(herd.mover->speed, 2.0f);
    runFrames(herd.world, 120);
    EXPECT_NEAR(glm::length(herd.agent->velocity), 2.0f, 0.05f);
}

TEST(PathMover, OnStartBeginsWhenTheMoverStarts) {
    NavWorld level;
    for (bool onStart : {true, false}) {
        SCOPED_TRACE(onStart);
        SceneObject& holder = level.world.createObject("path");
        SceneObject& point = level.world.createObject("p0", &holder);
        point.transform().setPosition(level.onGround(5, 30));
        level.world.createObject("p1", &holder).transform().setPosition(level.onGround(30, 30));
        auto& path = holder.addComponent<WaypointPath>();

        level.world.beginBatch();  // as a scene builder does: fields first, then awake
        SceneObject& deer = level.world.createObject("deer");
        deer.transform().setPosition(level.onGround(5, 5));
        // The mover is added before its agent, the reverse of Herd, so it cannot count on finding
        // the agent at the moment it is added.
        auto& mover = deer.addComponent<PathMover>();
        auto& agent = deer.addComponent<NavMeshAgent>();
        mover.pathContainer = &path;
        mover.onStart = onStart;
        mover.moveToPath = true;
        level.world.endBatch();

        runFrames(level.world, 60);
        EXPECT_EQ(mover.isMoving(), onStart);
        // The deer starts at z = 5 and the first waypoint is at z = 30, so passing 6 within a
        // second shows it set off by itself.
        EXPECT_EQ(agent.transform().position().z > 6.0f, onStart);
    }
}

TEST(PathMover, ScriptsReachItThroughItsDescribedNames) {
    Herd herd;
    const engine::TypeInfo& info = herd.mover->typeInfo();
    for (const char* field : {"onStart", "moveToPath", "currentPoint", "loopType", "speed"})
        EXPECT_NE(info.field(field), nullptr) << field;
    // A missing method ends the test here, because the calls below use these pointers unchecked.
    for (const char* method : {"SetPath", "Stop", "ChangeSpeed"}) ASSERT_NE(info.method(method), nullptr) << method;

    engine::Value speed = engine::Value::fromFloat(3.0);
    info.method("ChangeSpeed")->invoke(*herd.mover, {&speed, 1});
    // A path given as the object that holds it.
    engine::Value path = engine::Value::fromObject(&herd.line->object());
    info.method("SetPath")->invoke(*herd.mover, {&path, 1});
    EXPECT_TRUE(herd.mover->isMoving());
    EXPECT_EQ(herd.mover->pathContainer.get(), herd.line);
    EXPECT_FLOAT_EQ(herd.agent->speed, 3.0f);

    info.method("Stop")->invoke(*herd.mover, {});
    EXPECT_FALSE(herd.mover->isMoving());
    // A speed written as a field reaches the agent too.
    info.field("speed")->set(*herd.mover, engine::Value::fromFloat(5.0));
    // One frame is allowed for the new value to pass from the mover to the agent.
    runFrames(herd.world, 1);
    EXPECT_FLOAT_EQ(herd.agent->speed, 5.0f);
}

TEST(PathMover, CurrentPointWrittenOutOfRangeIsBroughtBackOntoThePath) {
    for (int written : {-5, 99}) {
        SCOPED_TRACE(written);
        Herd herd;
        herd.mover->setPath(*herd.square);
        runFrames(herd.world, 30);
        herd.mover->typeInfo().field("currentPoint")->set(*herd.mover, engine::Value::fromInt(written));
        // Twelve seconds at 6 m/s is 72 m, three sides of the square, so the mover has to choose
        // further waypoints after the bad index.
        runFrames(herd.world, 12 * 60);
        EXPECT_TRUE(herd.mover->isMoving());
        EXPECT_GE(herd.mover->currentPoint, 0);
        EXPECT_LT(herd.mover->currentPoint, 4);
    }
}
