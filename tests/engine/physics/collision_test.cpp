// Bodies under gravity and forces, and which pairs are allowed to touch.

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Drops, pushes and spins small boxes in a world that advances 0.02 s per tick, then compares
// height, velocity and sleep state with values worked out by hand. The helpers build a floor and a
// crate and run the clock; two parameterised suites inherit them and add a table of cases. What a
// test reads depends on the steps run before it, so the order of setup, steps and checks matters
// throughout. Gravity is switched off where a test needs one push to be the whole cause of a
// motion.
class CollisionTest : public PhysicsTest {
protected:
    // A 1 m box dropped from 2 m onto a floor whose top is at height 0.
    RigidBody& dropOntoFloor(int bodyLayer, int floorLayer) {
        // The centre lies half the 1 m thickness below zero, which puts the top at 0. A crate at
        // rest on it therefore has its centre at 0.5, the height the tests look for.
        box("Floor", {0, -0.5f, 0}, {10, 1, 10}, floorLayer);
        return body(box("Crate", {0, 2, 0}, glm::vec3(1.0f), bodyLayer));
    }
    // Runs on from the present state, so successive calls add up. At 0.02 s a step, 1.5 s comes to
    // 75 steps; the cast drops any part of a step.
    float heightAfter(RigidBody& b, float seconds) {
        steps(static_cast<int>(seconds / kStep));
        return b.transform().position().y;
    }
};

struct LayerPairCase {
    int bodyLayer;
    int floorLayer;
    bool passesThrough;
};

class LayerPairTable : public CollisionTest, public ::testing::WithParamInterface<LayerPairCase> {};

// The pairs the level switches off at start, and some neighbours that must still collide.
TEST_P(LayerPairTable, IgnoredPairsPassThroughOthersCollide) {
    for (auto [a, b] : {std::pair{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}})
        physics.ignoreLayerCollision(a, b);
    const LayerPairCase& c = GetParam();
    RigidBody& crate = dropOntoFloor(c.bodyLayer, c.floorLayer);
    // The crate has 1.5 m to fall before it touches, about 0.55 s, so 1.5 s leaves time to settle.
    // With nothing in the way it would be near -9 by then, far from either limit below.
    float y = heightAfter(crate, 1.5f);
    if (c.passesThrough) {
        EXPECT_LT(y, -1.0f);
    } else {
        EXPECT_NEAR(y, 0.5f, 0.05f);
    }
}

// Pairs given as (8, 2) and (11, 12) above are tried here as (2, 8) and (12, 11) too, since the
// order must not matter. The colliding cases guard against switching off too much: 2 and 13 are
// both ignored by 8 but not by each other, and 11 ignores 12 but not itself.
INSTANTIATE_TEST_SUITE_P(Layers, LayerPairTable,
                         ::testing::Values(LayerPairCase{8, 2, true}, LayerPairCase{2, 8, true},
                                           LayerPairCase{12, 12, true}, LayerPairCase{12, 11, true},
                                           LayerPairCase{8, 10, true}, LayerPairCase{8, 0, false},
                                           LayerPairCase{11, 11, false}, LayerPairCase{2, 13, false},
                                           LayerPairCase{0, 0, false}));

TEST_F(CollisionTest, LayerMatrixReadsBackBothWays) {
    physics.ignoreLayerCollision(8, 13);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(13, 8));
    EXPECT_FALSE(physics.getIgnoreLayerCollision(8, 12));
    // Restored with the layers swapped, so both orders must reach the same entry.
    physics.ignoreLayerCollision(13, 8, false);
    EXPECT_FALSE(physics.getIgnoreLayerCollision(8, 13));
    physics.ignoreLayerCollision(8, 40);  // logged and left alone
    EXPECT_FALSE(physics.getIgnoreLayerCollision(8, 40));
}

TEST_F(CollisionTest, IgnoringALayerPairDropsAContactAlreadyMade) {
    RigidBody& crate = dropOntoFloor(8, 2);
    EXPECT_NEAR(heightAfter(crate, 1.5f), 0.5f, 0.05f);
    // The crate already rests on the floor here, so the change has to undo a live contact and not
    // just stop new ones from forming.
    physics.ignoreLayerCollision(8, 2);
    EXPECT_LT(heightAfter(crate, 1.0f), -1.0f);
}

TEST_F(CollisionTest, IgnoredColliderPairPassesThroughUntilRestored) {
    RigidBody& crate = dropOntoFloor(0, 0);
    Collider& floor = *world.find("Floor")->getComponent<BoxCollider>();
    Collider& bottom = *crate.object().getComponent<BoxCollider>();
    physics.ignoreCollision(bottom, floor);
    EXPECT_TRUE(physics.getIgnoreCollision(floor, bottom));
    // One second of free fall from 2 m ends near -3, still well above the lower box added next,
    // whose top is at -10.
    EXPECT_LT(heightAfter(crate, 1.0f), -0.6f);
    box("Lower", {0, -10.5f, 0}, {10, 1, 10});  // other colliders still stop it
    EXPECT_NEAR(heightAfter(crate, 2.0f), -9.5f, 0.05f);
    // The crate now lies far beneath the floor, so restoring the pair is checked through the flag
    // alone.
    physics.ignoreCollision(bottom, floor, false);
    EXPECT_FALSE(physics.getIgnoreCollision(floor, bottom));
}

TEST_F(CollisionTest, ImpulseMovesABodyAndGravityOffKeepsItFloating) {
    RigidBody& crate = body(box("Crate", {0, 5, 0}), false);
    crate.mass = 2.0f;
    crate.addForce({4, 0, 0}, ForceMode::Impulse);
    // Read before any step: an impulse changes the velocity at once, by 4 / 2 kg = 2 m/s. The 50
    // steps that follow last one second and carry the crate 2 m.
    EXPECT_NEAR(crate.velocity().x, 2.0f, 1e-5f);
    steps(50);
    glm::vec3 p = crate.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.01f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    EXPECT_FALSE(crate.isSleeping());
}

TEST_F(CollisionTest, GravityPullsABodyThatUsesIt) {
    RigidBody& crate = body(box("Crate", {0, 0, 0}));
    steps(50);
    // One second of semi-implicit steps: y = -g * dt^2 * n (n + 1) / 2.
    EXPECT_NEAR(crate.transform().position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 0.01f);
    // Each step adds 9.81 * 0.02, about 0.196 m/s, and 50 of them make 9.81. The fall above comes
    // to 5.00 m, not the 4.905 m of the continuous formula, and the tolerance is tight enough to
    // tell them apart.
    EXPECT_NEAR(crate.velocity().y, -9.81f, 0.01f);
}

struct ForceModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, pushing a 2 kg body with 10
};

class ForceModeTable : public CollisionTest, public ::testing::WithParamInterface<ForceModeCase> {};

TEST_P(ForceModeTable, ChangesVelocityAsTheModeSays) {
    RigidBody& crate = body(box("Crate", {0, 0, 0}), false);
    crate.mass = 2.0f;
    steps();  // built and simulated
    crate.addForce({10, 0, 0}, GetParam().mode);
    steps();
    EXPECT_NEAR(crate.velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force is divided by mass and spread over time: 10 / 2 * 0.02 = 0.1. Acceleration leaves out the
// mass, 10 * 0.02 = 0.2; Impulse leaves out the time, 10 / 2 = 5; VelocityChange leaves out both.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTable,
                         ::testing::Values(ForceModeCase{ForceMode::Force, 0.1f},
                                           ForceModeCase{ForceMode::Acceleration, 0.2f},
                                           ForceModeCase{ForceMode::Impulse, 5.0f},
                                           ForceModeCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(CollisionTest, ForcesBeforeTheFirstStepAreKept) {
    // A copy taken from a pool gets its push in the same frame it wakes up.
    RigidBody& arrow = body(box("Arrow", {0, 0, 0}, {0.05f, 0.05f, 0.8f}), false);
    arrow.setVelocity({0, 0, 0});
    arrow.addForce({0, 0, 3}, ForceMode::Impulse);
    // Needs a step to show: 50 * 0.02 s gives 1 m/s along y, while the impulse gives its 3 m/s
    // along z whole. Both figures rely on the body's mass being 1 by default.
    arrow.addForce({0, 50, 0}, ForceMode::Force);
    steps();
    EXPECT_NEAR(arrow.velocity().z, 3.0f, 1e-4f);
    EXPECT_NEAR(arrow.velocity().y, 1.0f, 1e-4f);
}

TEST_F(CollisionTest, ForceOffCentreAlsoTurnsTheBody) {
    RigidBody& crate = body(box("Crate", {0, 0, 0}), false);
    steps();
    // The turn follows the cross product of arm and push: (1, 0, 0) x (0, 0, 1) = (0, -1, 0). The
    // push itself still moves the centre as if it had struck there.
    crate.addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(crate.velocity().z, 1.0f, 1e-4f);
    // Pushing the +x side forward turns it to the left: about -y.
    EXPECT_LT(crate.angularVelocity().y, -0.1f);
    EXPECT_NEAR(crate.angularVelocity().x, 0.0f, 1e-5f);
}

TEST_F(CollisionTest, RelativeTorqueUsesTheBodysAxesAndSpinIsCapped) {
    BoxCollider& c = box("Arrow", {0, 0, 0});
    c.transform().setEulerAngles({0, 90, 0});  // its right now points along -z
    RigidBody& arrow = body(c, false);
    arrow.maxAngularVelocity = 10.0f;
    steps();
    // Asks for 1000 rad/s about the body's own right, which must come out as 10 about world -z.
    // Taken in world axes, the spin would lie along x and the z check would fail.
    arrow.addRelativeTorque({1000, 0, 0}, ForceMode::VelocityChange);
    glm::vec3 w = arrow.angularVelocity();
    EXPECT_NEAR(glm::length(w), 10.0f, 1e-3f);
    EXPECT_NEAR(w.z, -10.0f, 1e-3f);
}

TEST_F(CollisionTest, KinematicBodyIgnoresForcesAndStaysWhereCodePutsIt) {
    RigidBody& lift = body(box("Lift", {0, 0, 0}));
    lift.isKinematic = true;
    lift.addForce({0, 100, 0}, ForceMode::Impulse);
    steps(10);
    // Compared exactly, as neither gravity, which is left on, nor the impulse may shift it by even
    // a rounding error.
    EXPECT_EQ(lift.transform().position(), glm::vec3(0.0f));
    lift.transform().setPosition({0, 3, 0});
    steps(10);
    EXPECT_EQ(lift.transform().position(), glm::vec3(0, 3, 0));
}

TEST_F(CollisionTest, MovingTheTransformTeleportsADynamicBody) {
    RigidBody& crate = body(box("Crate", {0, 0, 0}), false);
    crate.setVelocity({1, 0, 0});
    steps(10);
    // Also puts x back to 0 after the first 0.2 m, so the 0.2 expected below comes from the ten
    // steps after the jump.
    crate.transform().setPosition({0, 20, 0});
    steps(10);
    glm::vec3 p = crate.transform().position();
    EXPECT_NEAR(p.y, 20.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.2f, 1e-3f);  // kept its velocity
}

TEST_F(CollisionTest, BodyRestsOnTerrainAndSleeps) {
    // The ground spans 64 m from its first sample, so starting at -32 centres it under the crate.
    terrain("Ground", {-32, 0, -32}, [](float, float) { return 1.0f; });
    RigidBody& crate = body(box("Crate", {0, 3, 0}));
    steps(250);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f);
    EXPECT_TRUE(crate.isSleeping());
    // A push has to wake the body by itself, before any step runs.
    crate.addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(crate.isSleeping());
}

TEST_F(CollisionTest, ColliderMovedByCodePushesASleepingBody) {
    RigidBody& crate = dropOntoFloor(0, 0);
    steps(200);
    ASSERT_TRUE(crate.isSleeping());
    // Has no body of its own. Its right side starts at -1.5 and the crate's left side is at -0.5,
    // so it crosses a 1 m gap before touching.
    BoxCollider& pusher = box("Pusher", {-2, 0.5f, 0});
    pusher.object().addComponent<Walker>().step = {0.02f, 0, 0};
    steps(100);  // 2 m: a metre into the crate's place
    EXPECT_GT(crate.transform().position().x, 0.5f);
}

TEST_F(CollisionTest, BodyFallsWhenItsFloorIsSwitchedOff) {
    RigidBody& crate = dropOntoFloor(0, 0);
    steps(200);
    ASSERT_TRUE(crate.isSleeping());
    // The crate is asleep, so taking the floor away must also wake it; otherwise it would hang in
    // the air.
    world.find("Floor")->setActive(false);
    EXPECT_LT(heightAfter(crate, 1.0f), -1.0f);
}

TEST_F(CollisionTest, ABodyNeverCollidesWithWhatItCarries) {
    RigidBody& cart = body(box("Cart", {0, 0, 0}, {2, 1, 2}), false);
    // Has no body of its own and belongs to the cart's. If the two collided, the overlap would
    // push the cart away and the checks below would see it move.
    box("Load", {0, 0.2f, 0}, glm::vec3(1.0f), 0, &cart.object());  // overlaps the cart
    steps(20);
    EXPECT_NEAR(glm::length(cart.velocity()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(cart.transform().position()), 0.0f, 1e-5f);
}

TEST_F(CollisionTest, SwitchingToKinematicAndBack) {
    RigidBody& crate = body(box("Crate", {0, 10, 0}));
    steps(10);
    crate.isKinematic = true;
    // Lets the switch take effect before the height is read, so the exact comparison below starts
    // from a settled value.
    steps();
    float held = crate.transform().position().y;
    steps(20);
    EXPECT_EQ(crate.transform().position().y, held);
    crate.isKinematic = false;
    steps(20);
    // Even starting from rest, 20 steps of gravity give 9.81 * 0.02 * 0.02 * 210, about 0.82 m,
    // which clears the 0.5 m asked for.
    EXPECT_LT(crate.transform().position().y, held - 0.5f);
}

}  // namespace
}  // namespace engine::test
