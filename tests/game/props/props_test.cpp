// The eight scene props, each on a scene of a few objects.

#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/physics/primitive_colliders.h"
#include "game/props/edge_climb_trigger_activate.h"
#include "game/props/look.h"
#include "game/props/movetowards.h"
#include "game/props/testanimator.h"
#include "game/props/testing.h"
#include "game/props/walkable.h"
#include "game/props/way_points.h"
#include "game/props/weapons_rotation.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

// Time moves only through these ticks, so results depend on the frame count and dt and not on the
// speed of the machine.
void run(engine::World& world, int frames, float dt = kSixtieth) {
    for (int i = 0; i < frames; ++i) world.tick(dt);
}

TEST(Movetowards, CoversPointZeroFourUnitsAFrameAtSixtyAndStopsExactlyOnTheTarget) {
    engine::World world;
    engine::SceneObject& target = world.createObject("Target");
    target.transform().setPosition({1.0f, 2.0f, 3.0f});
    engine::SceneObject& prop = world.createObject("MoveTowardsProp");
    prop.transform().setPosition({1.0f, 2.0f, 2.0f});
    prop.addComponent<game::movetowards>().target = target;

    // One tick moves 0.04, from 2.00 to 2.04. After 24 ticks the prop is at 2.96, and tick 25
    // reaches 3.00. The four ticks after that must leave it there, and the exact comparison
    // demands that the last step is cut to the distance left.
    run(world, 1);
    EXPECT_NEAR(prop.transform().position().z, 2.04f, 1e-5f);
    run(world, 23);
    EXPECT_NEAR(prop.transform().position().z, 2.96f, 1e-4f);
    run(world, 5);
    EXPECT_EQ(prop.transform().position(), target.transform().position()) << "never past it, exactly on it";

    // The target moves on: the prop follows.
    target.transform().setPosition({1.0f, 2.0f, 4.0f});
    // Arriving does not end the work: the target's position is read afresh, so the prop sets off
    // again at the same step.
    run(world, 1);
    EXPECT_NEAR(prop.transform().position().z, 3.04f, 1e-5f);
}

TEST(WeaponsRotation, TurnsTwentyDegreesInOneSecondLeftAboutTheVerticalAndStandsStillAtTimeScaleZero) {
    engine::World world;
    engine::SceneObject& display = world.createObject("Display");
    auto& turning = display.addComponent<game::WeaponsRotation>();
    EXPECT_FALSE(turning.Buy);
    run(world, 60);
    glm::vec3 forward = display.transform().forward();
    // atan2(x, z) measures the heading from +Z towards +X, so a negative angle is a turn to the
    // left. Sixty ticks of 1/60 s make up the one second.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -20.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);

    world.clock().timeScale = 0.0f;
    glm::quat before = display.transform().rotation();
    run(world, 60);
    // Compared exactly, without a tolerance: sixty paused frames may not add even a rounding error
    // to the rotation.
    EXPECT_EQ(display.transform().rotation(), before);
}

// A walker with four points at x = 10, 20, 30 and 40, plus two loose colliders, one tagged
// "Target" and one not. The tests hand these colliders to the walker directly, so it never has to
// travel to a point.
struct WalkerScene {
    engine::World world;
    engine::SceneObject* walker = nullptr;
    game::Walkable* walkable = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Collider* target = nullptr;
    engine::Collider* stone = nullptr;
    std::vector<engine::SceneObject*> points;

    WalkerScene() {
        engine::SceneObject& holder = world.createObject("WayPoints");
        auto& wayPoints = holder.addComponent<game::WayPoints>();
        walker = &world.createObject("Walker");
        agent = &walker->addComponent<engine::NavMeshAgent>();
        walkable = &walker->addComponent<game::Walkable>();
        walkable->wayPoint = wayPoints;
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& p = world.createObject("Point" + std::to_string(i), &holder);
            p.transform().setPosition({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
            walkable->targetArray.emplace_back(p);
            // Assigned by index and not appended, because the array already has its five slots.
            // Only the first four are filled here.
            wayPoints.targetArray[static_cast<std::size_t>(i)] = p;
            points.push_back(&p);
        }
        engine::SceneObject& marker = world.createObject("Marker");
        marker.setTag("Target");
        target = &marker.addComponent<engine::BoxCollider>();
        engine::SceneObject& rock = world.createObject("Rock");
        rock.setTag("Untagged");
        stone = &rock.addComponent<engine::BoxCollider>();
    }
    // The field is read through the type's reflection data by name, so renaming it in Walkable
    // breaks this helper at run time and not when compiling.
    int heading() const {
        return static_cast<int>(walkable->typeInfo().field("destinationIndex")->get(*walkable).asInt());
    }
    int counter() const { return static_cast<int>(walkable->typeInfo().field("counter")->get(*walkable).asInt()); }
    // Calls the handler directly, with no overlap in the physics world. The tick afterwards lets
    // the walker's frame pass the new heading on to the agent before a test reads it.
    void enter(engine::Collider& c) {
        walkable->onTriggerEnter(c);
        world.tick(kSixtieth);
    }
};

TEST(Walkable, VisitsZeroThenOneTwoThreeAndWrapsToOneIgnoringOtherTags) {
    WalkerScene s;
    EXPECT_EQ(s.world.find("WayPoints")->getComponent<game::WayPoints>()->targetArray.size(), 5u);
    s.world.tick(kSixtieth);
    EXPECT_EQ(s.heading(), 0);
    EXPECT_EQ(s.agent->destination, s.points[0]->transform().position());

    s.enter(*s.stone);
    EXPECT_EQ(s.heading(), 0) << "a collider of any other tag is ignored";
    EXPECT_EQ(s.counter(), 0);

    // The heading becomes the old counter plus one, and the counter then goes up and wraps at 3.
    // The third entry finds 2, heads for 3 and leaves 0, so the fourth heads for 1 again. Point 0
    // is therefore visited only at the start.
    const int expected[] = {1, 2, 3, 1, 2, 3, 1};
    const int counters[] = {1, 2, 0, 1, 2, 0, 1};
    for (int i = 0; i < 7; ++i) {
        s.enter(*s.target);
        EXPECT_EQ(s.heading(), expected[i]) << "entry " << i + 1;
        EXPECT_EQ(s.counter(), counters[i]) << "entry " << i + 1;
        EXPECT_EQ(s.agent->destination, s.points[static_cast<std::size_t>(expected[i])]->transform().position());
    }
}

struct FleeScene {
    engine::World world;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* deer = nullptr;
    game::testing* flee = nullptr;
    engine::PathMover* mover = nullptr;
    engine::StateAnimator* animator = nullptr;
    engine::WaypointPath* path = nullptr;

    FleeScene() {
        player = &world.createObject("FPS Player");
        engine::SceneObject& p = world.createObject("FleePath");
        world.createObject("FleePath 1", &p).transform().setPosition({0, 0, 50});
        path = &p.addComponent<engine::WaypointPath>();
        deer = &world.createObject("STAG 4");
        deer->addComponent<engine::NavMeshAgent>();
        mover = &deer->addComponent<engine::PathMover>();
        animator = &deer->addComponent<engine::StateAnimator>();
        flee = &deer->addComponent<game::testing>();
        flee->players = player;
        flee->NEWPATH.emplace_back(path);
        // Starts well out of reach, so nothing can fire before a test moves the player.
        place(30.0f);
    }
    // The deer is left at the origin, so the player's x is the distance between them.
    void place(float distance) { player->transform().setPosition({distance, 0.0f, 0.0f}); }
};

TEST(Testing, DisarmedNeverReactsArmedFiresOnceAtTenUnits) {
    FleeScene s;
    s.place(5.0f);
    run(s.world, 3);
    EXPECT_EQ(s.animator->getInteger("Response"), 0) << "unarmed: the scene has not armed it";
    EXPECT_EQ(s.mover->pathContainer.get(), nullptr);

    s.flee->ijazat = true;
    // 10.001 must do nothing and 10.0 must fire, so the limit itself counts as near. A strict
    // comparison in the flee would fail the second step.
    s.place(10.001f);
    run(s.world, 2);
    EXPECT_TRUE(s.flee->ijazat);
    EXPECT_EQ(s.animator->getInteger("Response"), 0);

    s.place(10.0f);
    run(s.world, 1);
    // Firing clears its own arming flag, and that is what makes it happen once. The same tick sets
    // the animation and hands the path, the speed and both start flags to the mover.
    EXPECT_FALSE(s.flee->ijazat);
    EXPECT_EQ(s.animator->getInteger("Response"), 3);
    EXPECT_EQ(s.mover->pathContainer.get(), s.path);
    EXPECT_FLOAT_EQ(s.mover->speed, 4.0f);
    EXPECT_TRUE(s.mover->onStart);
    EXPECT_TRUE(s.mover->moveToPath);

    // Once only: coming close again changes nothing.
    s.animator->setInteger("Response", 1);
    s.place(30.0f);
    run(s.world, 1);
    s.place(2.0f);
    run(s.world, 2);
    EXPECT_EQ(s.animator->getInteger("Response"), 1);
}

TEST(Testanimator, KeysSetMoveWhileHeldTheLastTestedWinning) {
    engine::World world;
    engine::SceneObject& post = world.createObject("Post");
    auto& animator = post.addComponent<engine::StateAnimator>();
    post.addComponent<game::Testanimator>();
    run(world, 1);
    EXPECT_EQ(animator.getInteger("move"), 0);

    struct Case {
        std::vector<const char*> keys;
        int move;
    };
    // The keys are tested in the order A, B, C and each one held overwrites the last: A with C
    // writes 1 and then 3. The order in which they were pressed plays no part.
    const Case cases[] = {{{"A"}, 1}, {{"B"}, 2}, {{"C"}, 3}, {{"A", "C"}, 3}, {{"A", "B"}, 2}, {{"B", "C"}, 3}};
    for (const Case& c : cases) {
        // Reset for each case, so that a value left by the case before cannot pass for a fresh
        // one.
        animator.setInteger("move", 0);
        for (const char* k : c.keys) world.controls().pressKey(k);
        run(world, 1);
        EXPECT_EQ(animator.getInteger("move"), c.move) << c.keys.size() << " keys, first " << c.keys.front();
        for (const char* k : c.keys) world.controls().releaseKey(k);
        run(world, 1);
    }
    // Nothing held: "move" keeps its last value.
    animator.setInteger("move", 2);
    run(world, 2);
    EXPECT_EQ(animator.getInteger("move"), 2);
}

TEST(Look, FacesItsTargetWithTheWorldUpAsUp) {
    engine::World world;
    engine::SceneObject& target = world.createObject("Target");
    target.transform().setPosition({10.0f, 5.0f, 0.0f});
    engine::SceneObject& owl = world.createObject("Owl");
    owl.addComponent<game::Look>().target = target;
    run(world, 1);
    glm::vec3 expected = glm::normalize(glm::vec3(10.0f, 5.0f, 0.0f));
    EXPECT_NEAR(glm::distance(owl.transform().forward(), expected), 0.0f, 1e-5f);
    // A level right vector means the owl is pitched up towards the target but not tilted sideways.
    EXPECT_NEAR(owl.transform().right().y, 0.0f, 1e-5f) << "no roll";

    target.transform().setPosition({0.0f, 0.0f, -3.0f});
    run(world, 1);
    EXPECT_NEAR(glm::distance(owl.transform().forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST(EdgeClimbTriggerActivate, AnyColliderSwitchesTheOtherColliderOnForGood) {
    engine::World world;
    engine::SceneObject& ledge = world.createObject("Ledge");
    auto& climb = ledge.addComponent<engine::BoxCollider>();
    climb.setEnabled(false);
    engine::SceneObject& trigger = world.createObject("Trigger");
    auto& volume = trigger.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    auto& activate = trigger.addComponent<game::EdgeClimbTriggerActivate>();
    activate.triggerToActivate = climb;
    engine::SceneObject& anyone = world.createObject("Anyone");
    auto& body = anyone.addComponent<engine::BoxCollider>();
    // A frame without any entry: neither start-up nor the per-frame work may switch the ledge on.
    run(world, 1);
    EXPECT_FALSE(climb.enabled());
    activate.onTriggerEnter(body);
    EXPECT_TRUE(climb.enabled());
    // A second entry tells a switch that only turns on from one that toggles.
    activate.onTriggerEnter(body);
    EXPECT_TRUE(climb.enabled());
}

TEST(PropsFrame, EveryPropAtWorkAllocatesNothing) {
    WalkerScene s;
    engine::World& world = s.world;
    engine::SceneObject& target = world.createObject("Target");
    // Far enough to keep the glider moving throughout: at 0.04 a tick, the 151 ticks cover only
    // about 6 of the 500 units.
    target.transform().setPosition({0.0f, 0.0f, 500.0f});
    engine::SceneObject& glider = world.createObject("Glider");
    glider.addComponent<game::movetowards>().target = target;
    world.createObject("Display").addComponent<game::WeaponsRotation>();
    engine::SceneObject& owl = world.createObject("Owl");
    // Set 3 units to the side of the glider's line along z, so the two never meet and the owl
    // always has a direction to face.
    owl.transform().setPosition({3.0f, 0.0f, 0.0f});
    owl.addComponent<game::Look>().target = glider;
    engine::SceneObject& post = world.createObject("Post");
    post.addComponent<engine::StateAnimator>().setInteger("move", 0);
    post.addComponent<game::Testanimator>();
    world.controls().pressKey("A");
    engine::SceneObject& deer = world.createObject("Deer");
    deer.addComponent<engine::StateAnimator>();
    auto& flee = deer.addComponent<game::testing>();
    flee.ijazat = true;
    flee.players = glider;
    // Armed but about 800 units from the glider it watches, so it measures the distance each frame
    // and never fires.
    deer.transform().setPosition({0.0f, 0.0f, 800.0f});
    s.enter(*s.target);  // the walker on its way to destination 1
    // Warm-up: one-time work such as starting components and growing containers has to be over
    // before the count is taken.
    run(world, 30);
    // Only the ticks may stand between the two readings, because anything else that allocates, a
    // test message included, would be counted too.
    const long before = allocationCount();
    run(world, 120);
    EXPECT_EQ(allocationCount() - before, 0);
}

}  // namespace
