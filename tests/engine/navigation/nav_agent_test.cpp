/*
 * Drives navigation agents through whole walks in a small world and checks where they are, how
 * fast they move and which way they face. A typical test places an agent, asks for a destination,
 * ticks the world and then compares positions. setDestination() just files a request: pathPending
 * is set at once, and hasPath follows during later ticks, so the loops allow for a few frames
 * without a path. Other tests interrupt the walk by pausing, stopping, disabling or moving the
 * agent, or put several agents in one world.
 */
#include "nav_fixture.h"

#include "engine/core/describe.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

using namespace navtest;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::SceneObject;

namespace {

// The position is set before the component is added, because the agent takes its place on the mesh
// at that moment.
NavMeshAgent& spawnAgent(engine::World& world, glm::vec3 at, const char* name = "deer") {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<NavMeshAgent>();
}

// Leaves out height, so the small gap between the mesh surface and the ground does not count as
// distance from a goal.
float horizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Runs until the agent stops having somewhere to go, at most `seconds`.
int walk(engine::World& world, NavMeshAgent& agent, float seconds) {
    int frames = 0;
    // The frames == 0 part guarantees one tick even when neither flag is set yet. When the time
    // runs out the function simply returns, so callers must check the position themselves.
    while (frames < static_cast<int>(seconds / kDt) && (agent.pathPending || agent.hasPath || frames == 0)) {
        world.tick(kDt);
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(NavMeshAgent, WalksAroundTheBoxToItsDestinationFacingTheWayItGoes) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(20, 8));
    agent.speed = 4.0f;
    glm::vec3 goal = level.onGround(20, 32);
    ASSERT_TRUE(agent.setDestination(goal));
    // The request is accepted but not answered yet; the path is worked out in the ticks that
    // follow.
    EXPECT_TRUE(agent.pathPending);

    glm::quat previous = agent.transform().rotation();
    bool sawPath = false;
    // The first two frames always run, to let the request turn into a path. The cap of 1200 frames
    // keeps a stuck agent from hanging the test.
    for (int frame = 0; frame < 20 * 60 && (frame < 2 || agent.hasPath || agent.pathPending); ++frame) {
        level.world.tick(kDt);
        glm::vec3 p = agent.transform().position();
        // Checked on every frame, since an agent cutting through the box could still end at the
        // right place.
        ASSERT_FALSE(insideBoxFootprint(p, 0.3f)) << "frame " << frame << " at " << p.x << "," << p.z;
        sawPath = sawPath || agent.hasPath;
        EXPECT_LE(glm::length(agent.velocity), agent.speed + 1e-3f);
        glm::quat now = agent.transform().rotation();
        // Compares this frame's turn with the most that angularSpeed allows in one step, so
        // snapping round to a new direction fails.
        EXPECT_LE(engine::angleBetween(previous, now), agent.angularSpeed * kDt + 0.01f) << "turns at its own pace";
        glm::vec3 flat{agent.velocity.x, 0, agent.velocity.z};
        // Once settled on a straight stretch, it faces along its velocity.
        if (glm::length(flat) > 3.5f && engine::angleBetween(previous, now) < 1e-3f) {
            // A dot product of 0.99 allows about 8 degrees between facing and motion.
            EXPECT_GT(glm::dot(agent.transform().forward(), glm::normalize(flat)), 0.99f);
        }
        previous = now;
    }
    // Without this, an agent that never got a path would also pass the check that it has none at
    // the end.
    EXPECT_TRUE(sawPath);
    EXPECT_FALSE(agent.hasPath);
    EXPECT_LT(horizontalDistance(agent.transform().position(), goal), 0.2f);
    EXPECT_LT(agent.remainingDistance, 0.2f);
}

TEST(NavMeshAgent, StaysOnASlopedGroundEveryFrame) {
    NavWorld level(Field{0.15f}, false);
    // Starts 1.2 above the ground on purpose, to show that adding the component pulls the agent
    // down onto it.
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(3, 3) + glm::vec3(0, 1.2f, 0));
    EXPECT_NEAR(agent.transform().position().y, level.field.ground(3, 3), 0.1f) << "put on the ground when added";
    agent.speed = 6.0f;
    // Up the slope, then back down across it.
    for (glm::vec3 goal : {level.onGround(36, 30), level.onGround(5, 34)}) {
        ASSERT_TRUE(agent.setDestination(goal));
        for (int frame = 0; frame < 15 * 60 && (frame < 2 || agent.hasPath || agent.pathPending); ++frame) {
            level.world.tick(kDt);
            glm::vec3 p = agent.transform().position();
            // Measured against the field's own ground height at the agent's present x and z, not
            // against the mesh, so errors in the mesh surface count too.
            ASSERT_NEAR(p.y, level.field.ground(p.x, p.z), 0.1f) << "frame " << frame << " at " << p.x << "," << p.z;
        }
        EXPECT_LT(horizontalDistance(agent.transform().position(), goal), 0.2f);
    }
}

TEST(NavMeshAgent, StandsStillAtTimeScaleZeroAndGoesOnAfter) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(5, 5));
    agent.setDestination(level.onGround(35, 5));
    runFrames(level.world, 30);
    glm::vec3 frozenAt = agent.transform().position();
    // Makes sure the agent is really under way, at least half a unit from its start at x = 5,
    // before time is stopped.
    EXPECT_GT(frozenAt.x, 5.5f);

    level.world.clock().timeScale = 0.0f;
    runFrames(level.world, 120);
    // Exact equality: a frame with no elapsed time may not shift the agent even by a rounding
    // error.
    EXPECT_EQ(agent.transform().position(), frozenAt);

    level.world.clock().timeScale = 1.0f;
    walk(level.world, agent, 20.0f);
    EXPECT_LT(horizontalDistance(agent.transform().position(), level.onGround(35, 5)), 0.2f);
}

TEST(NavMeshAgent, IsStoppedHaltsAtOnceAndKeepsTheDestination) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(5, 5));
    agent.setDestination(level.onGround(35, 5));
    runFrames(level.world, 60);
    // The agent must be moving fast here, otherwise halting at once would prove nothing.
    ASSERT_GT(glm::length(agent.velocity), 2.0f);

    agent.setStopped(true);
    // Read right after setStopped() and before another tick, so any braking distance would show up
    // in the comparison below.
    glm::vec3 stoppedAt = agent.transform().position();
    runFrames(level.world, 60);
    EXPECT_EQ(agent.transform().position(), stoppedAt) << "no braking distance";
    EXPECT_EQ(agent.velocity, glm::vec3(0.0f));

    // The flag written directly (a script's `set`) works the same.
    agent.isStopped = false;
    // No new destination is given; arriving shows that the old one survived the stop.
    walk(level.world, agent, 20.0f);
    EXPECT_LT(horizontalDistance(agent.transform().position(), level.onGround(35, 5)), 0.2f);
}

TEST(NavMeshAgent, DisabledAgentNoLongerMovesAndRejoinsWhereItWasPut) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(5, 5));
    agent.setDestination(level.onGround(35, 5));
    runFrames(level.world, 30);

    agent.setEnabled(false);
    // Disabling takes the agent out of the crowd right away, without waiting for a tick, and from
    // then on requests are refused.
    EXPECT_EQ(engine::navigationOf(level.world).agentCount(), 0);
    EXPECT_FALSE(agent.setDestination(level.onGround(35, 35)));
    // Someone else places it now (a cut scene, a script): nothing pulls it back.
    agent.transform().setPosition(level.onGround(10, 30));
    runFrames(level.world, 60);
    EXPECT_EQ(agent.transform().position(), level.onGround(10, 30));

    agent.setEnabled(true);
    EXPECT_FALSE(agent.hasPath) << "a re-enabled agent has no path";
    // The goal shares z = 30 with the spot where the agent was put. Had it resumed from its old
    // place near z = 5, the check on z below would fail.
    ASSERT_TRUE(agent.setDestination(level.onGround(30, 30)));
    runFrames(level.world, 10);
    EXPECT_GT(agent.transform().position().x, 10.0f);
    EXPECT_NEAR(agent.transform().position().z, 30.0f, 0.3f) << "it starts from where it was put";
}

TEST(NavMeshAgent, TransformMovedByOthersTeleportsTheAgent) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(5, 5));
    agent.setDestination(level.onGround(5, 35));
    runFrames(level.world, 20);
    agent.transform().setPosition(level.onGround(35, 10));
    runFrames(level.world, 2);
    // The tolerance is wide because the agent keeps walking during these two frames.
    EXPECT_LT(horizontalDistance(agent.transform().position(), level.onGround(35, 10)), 0.5f);
    walk(level.world, agent, 20.0f);
    EXPECT_LT(horizontalDistance(agent.transform().position(), level.onGround(5, 35)), 0.2f)
        << "and it still goes where it was sent";
}

TEST(NavMeshAgent, WaitsForTheLevelsMeshWhenItCameFirst) {
    engine::World world;
    NavMeshAgent& agent = spawnAgent(world, {5, 2, 5});
    // With no mesh there is nothing to check the goal against, so the request is accepted and
    // stays pending until setMesh() supplies one.
    EXPECT_TRUE(agent.setDestination({30, 2, 5}));
    runFrames(world, 10);
    // Until then the transform is left exactly as it was placed, height included.
    EXPECT_EQ(agent.transform().position(), glm::vec3(5, 2, 5));
    EXPECT_TRUE(agent.pathPending);

    engine::navigationOf(world).setMesh(NavMesh::build(fieldGeometry(), testSettings()));
    walk(world, agent, 20.0f);
    EXPECT_LT(horizontalDistance(agent.transform().position(), {30, 2, 5}), 0.2f);
}

TEST(NavMeshAgent, StoppingDistanceEndsTheWalkShortOfTheGoal) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(5, 5));
    agent.stoppingDistance = 3.0f;
    agent.setDestination(level.onGround(30, 5));
    walk(level.world, agent, 20.0f);
    runFrames(level.world, 60);  // braking
    // The path ends when the agent comes within 3 of the goal, while it is still moving. Braking
    // may carry it on by less than 1, which leaves between 2 and 3.
    float left = horizontalDistance(agent.transform().position(), level.onGround(30, 5));
    EXPECT_LE(left, 3.0f);
    EXPECT_GT(left, 2.0f);
}

TEST(NavMeshAgent, DestinationOffTheMeshIsRefusedAndAFullCrowdIsLogged) {
    engine::World world;
    // The first option limits the crowd to 2 agents. The system is added by hand, ahead of any
    // agent, so that these options are the ones in force.
    auto& nav = world.addSystem<engine::NavigationSystem>(engine::NavigationOptions{2, 1.0f});
    nav.setMesh(NavMesh::build(fieldGeometry(), testSettings()));
    NavMeshAgent& a = spawnAgent(world, {5, 2, 5}, "a");
    // x = 200 lies far outside the field, so the refusal comes immediately and nothing is left
    // pending.
    EXPECT_FALSE(a.setDestination({200, 2, 5}));
    EXPECT_FALSE(a.pathPending);

    spawnAgent(world, {8, 2, 5}, "b");
    engine::log::clearRing();
    NavMeshAgent& c = spawnAgent(world, {11, 2, 5}, "c");
    EXPECT_TRUE(engine::log::contains("more than 2 agents; 'c'"));
    // This goal is valid, but the third agent never joined the crowd, so it is refused and stays
    // where it was put.
    EXPECT_FALSE(c.setDestination({30, 2, 5}));
    runFrames(world, 10);
    EXPECT_EQ(c.transform().position(), glm::vec3(11, 2, 5));
}

TEST(NavMeshAgent, ScriptsReachItThroughItsDescribedNames) {
    NavWorld level;
    NavMeshAgent& agent = spawnAgent(level.world, level.onGround(5, 5));
    // From here the test uses names looked up at run time in place of C++ members, the way a
    // script does. The null checks come first because an unknown name gives no entry to call.
    const engine::TypeInfo& info = agent.typeInfo();
    ASSERT_NE(info.method("SetDestination"), nullptr);
    engine::Value goal = engine::Value::fromVec3(level.onGround(25, 5));
    // The arguments are passed as a pointer and a count, here a single value.
    EXPECT_TRUE(info.method("SetDestination")->invoke(agent, {&goal, 1}).asBool());
    ASSERT_NE(info.field("speed"), nullptr);
    info.field("speed")->set(agent, engine::Value::fromFloat(7.0));
    // A destination written as a field is a request too.
    info.field("destination")->set(agent, engine::Value::fromVec3(level.onGround(5, 30)));
    runFrames(level.world, 90);
    EXPECT_GT(glm::length(agent.velocity), 6.0f);
    EXPECT_GT(agent.transform().position().z, 10.0f);
    EXPECT_TRUE(info.field("hasPath")->get(agent).asBool());
}

// Alone, an agent takes the velocity it wants; two walking head-on along one
// line steer round each other and both arrive.
TEST(NavMeshAgent, TwoAgentsMeetingHeadOnPassEachOther) {
    NavWorld level;
    NavMeshAgent& a = spawnAgent(level.world, level.onGround(4, 8), "a");
    NavMeshAgent& b = spawnAgent(level.world, level.onGround(36, 8), "b");
    // Each agent's goal is the other's start, on the line z = 8, so going straight would lead to a
    // collision.
    const glm::vec3 goalA = level.onGround(36, 8), goalB = level.onGround(4, 8);
    ASSERT_TRUE(a.setDestination(goalA));
    ASSERT_TRUE(b.setDestination(goalB));
    float closest = 1e9f;
    for (int frame = 0; frame < 30 * 60 && (frame < 2 || a.hasPath || b.hasPath); ++frame) {
        level.world.tick(kDt);
        // The smallest gap over the whole walk has to be tracked, since the final positions say
        // nothing about how they passed.
        closest = std::min(closest, horizontalDistance(a.transform().position(), b.transform().position()));
    }
    // Allows the two circles to overlap by a fifth of their combined radii, but not to walk
    // through each other.
    EXPECT_GT(closest, 0.8f * (a.radius + b.radius));
    EXPECT_LT(horizontalDistance(a.transform().position(), goalA), 0.3f);
    EXPECT_LT(horizontalDistance(b.transform().position(), goalB), 0.3f);
}

// An agent moved every few frames moves only on its own frames, by the time
// since its last move: it keeps the pace of one moved every frame, arrives
// as exactly, and even in long steps (slow frames, a running deer quick to
// brake) does not swing about its goal.
TEST(NavMeshAgent, OneMovedEveryFewFramesKeepsPaceAndArrives) {
    struct Case {
        int every;
        float dt;
        float speed;
        float acceleration;
    };
    // The last case is the hard one: at speed 7, four frames of 0.1 s make a single step of 2.8
    // units, long enough to jump past a goal.
    for (const Case c : {Case{3, kDt, 3.0f, 8.0f}, Case{4, kDt, 3.0f, 8.0f}, Case{4, 0.1f, 7.0f, 40.0f}}) {
        SCOPED_TRACE(testing::Message() << "every " << c.every << " frames of " << c.dt << " s at " << c.speed);
        NavWorld level;
        NavMeshAgent& steady = spawnAgent(level.world, level.onGround(4, 4), "steady");
        NavMeshAgent& sparse = spawnAgent(level.world, level.onGround(4, 36), "sparse");
        sparse.stepEvery = c.every;
        // Shifts the frames on which the agent moves: with stepEvery 4 and phase 1 those are
        // frames 3, 7, 11 and so on.
        sparse.stepPhase = 1;
        for (NavMeshAgent* a : {&steady, &sparse}) {
            a->speed = c.speed;
            a->acceleration = c.acceleration;
        }
        const glm::vec3 goalSteady = level.onGround(36, 4), goalSparse = level.onGround(36, 36);
        ASSERT_TRUE(steady.setDestination(goalSteady));
        ASSERT_TRUE(sparse.setDestination(goalSparse));

        int movedOffTurn = 0;
        const int frames = static_cast<int>(1.5f / c.dt);
        for (int i = 0; i < frames; ++i) {
            const glm::vec3 before = sparse.transform().position();
            level.world.tick(c.dt);
            // Must match the agent's own rule for its turn, with frameCount read after the tick.
            const bool itsTurn = (level.world.time().frameCount + sparse.stepPhase) % c.every == 0;
            if (!itsTurn && sparse.transform().position() != before) ++movedOffTurn;
        }
        EXPECT_EQ(movedOffTurn, 0);
        const float steadyWent = steady.transform().position().x - 4.0f;
        EXPECT_GT(steadyWent, 2.0f);
        // The sparse agent may lag by the distance of one full step plus 0.1: for the last case 7
        // * 0.1 * 4 + 0.1 = 2.9.
        EXPECT_NEAR(sparse.transform().position().x - 4.0f, steadyWent, c.speed * c.dt * c.every + 0.1f)
            << "at most one step behind";

        for (int i = 0; i < static_cast<int>(20.0f / c.dt) && (steady.hasPath || sparse.hasPath); ++i)
            level.world.tick(c.dt);
        // An agent that kept swinging about its goal would still have a path when the loop runs
        // out of time.
        EXPECT_FALSE(sparse.hasPath);
        EXPECT_LT(horizontalDistance(steady.transform().position(), goalSteady), 0.2f);
        EXPECT_LT(horizontalDistance(sparse.transform().position(), goalSparse), 0.2f);
    }
}
