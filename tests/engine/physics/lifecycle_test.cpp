// Colliders and bodies coming and going at run time: enable, disable,
// destroy, deactivate, copies and scene switches.

#include "physics_fixture.h"

#include "engine/log/log.h"

namespace engine::test {
namespace {

// Adds, removes, switches and copies colliders and bodies while the world runs, then asks by ray
// cast what physics still knows. Most rays start at the origin and look along +z, so the name of
// the nearest box, or an empty one, tells which colliders are in place. Whether a step stands
// between a change and its cast is part of each test: some changes must count at once, others at
// the end of a frame. The engine's log serves as a second witness for shapes that physics refuses.
constexpr glm::vec3 kForward{0, 0, 1};

class LifecycleTest : public PhysicsTest {};

TEST_F(LifecycleTest, AddedColliderIsHitByTheNextCast) {
    box("Far", {0, 0, 20});
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Far");
    // No step follows, so the cast itself has to take in the new box.
    box("Near", {0, 0, 5});
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Near");
}

TEST_F(LifecycleTest, DestroyedColliderGoesAtTheEndOfTheFrame) {
    box("Far", {0, 0, 20});
    BoxCollider& near = box("Near", {0, 0, 5});
    steps();
    world.destroy(near);
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Near");  // still there this frame
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Far");
    world.destroy(*world.find("Far"));
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "");
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(LifecycleTest, ReactivatedObjectIsBackWhereItNowIs) {
    BoxCollider& b = box("Crate", {0, 0, 5});
    steps();
    b.object().setActive(false);
    // Moved while inactive, when physics holds no shape for it. Coming back must use the new
    // place: a 1 m box at z = 8 has its near face at 7.5.
    b.transform().setPosition({0, 0, 8});
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "");
    b.object().setActive(true);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 2e-3f);
}

TEST_F(LifecycleTest, EnablingAColliderInTheBatchWaitsForTheBatch) {
    world.beginBatch();
    BoxCollider& b = box("Crate", {0, 0, 5});
    // Moved after the collider was added but before the batch ends, so a shape placed too early
    // would be hit at 4.5 instead of 8.5.
    b.transform().setPosition({0, 0, 9});
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "");
    world.endBatch();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 2e-3f);
}

TEST_F(LifecycleTest, TriggerFlagChangedAtRunTime) {
    BoxCollider& b = box("Door", {0, 0, 5});
    steps();
    b.isTrigger = true;
    steps();
    RaycastHit hit;
    // The last argument says whether triggers count, so the same ray misses the door here and
    // meets it on the next line.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit, false));
    EXPECT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit, true));
}

TEST_F(LifecycleTest, DisabledBodyLeavesItsColliderInPlace) {
    BoxCollider& c = box("Crate", {0, 5, 0});
    RigidBody& b = body(c);
    steps(10);
    // Without its body the collider stays where the fall left it, keeps that height exactly and
    // can still be hit.
    b.setEnabled(false);
    float y = c.transform().position().y;
    steps(20);
    EXPECT_EQ(c.transform().position().y, y);
    EXPECT_EQ(hitName({0, 20, 0}, {0, -1, 0}), "Crate");
    b.setEnabled(true);
    steps(20);
    // From rest, 20 steps already fall about 0.82 m, so half a metre shows that gravity is acting
    // again.
    EXPECT_LT(c.transform().position().y, y - 0.5f);
    EXPECT_EQ(hitName({0, 20, 0}, {0, -1, 0}), "Crate");
}

TEST_F(LifecycleTest, CopiesOfATemplateAreIndependent) {
    BoxCollider& shellBox = box("Shell", {0, 0, 0}, {0.1f, 0.1f, 0.3f});
    RigidBody& shellBody = body(shellBox);
    // The template is switched off before it is copied, and the copies need switching on
    // themselves. It stays off, which is why the collider count at the end is 2 and not 3.
    shellBox.object().setActive(false);
    SceneObject& a = world.instantiate(shellBox.object(), glm::vec3(0, 10, 5));
    SceneObject& b = world.instantiate(shellBox.object(), glm::vec3(3, 10, 5));
    a.setActive(true);
    b.setActive(true);
    // Only this copy is pushed: 1 m/s over ten steps of 0.02 s takes it from z = 5 to about 5.2.
    // The other copy must fall without drifting, and the template's body must keep zero velocity.
    a.getComponent<RigidBody>()->addForce({0, 0, 1}, ForceMode::VelocityChange);
    steps(10);
    EXPECT_GT(a.transform().position().z, 5.1f);
    EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
    EXPECT_LT(b.transform().position().y, 10.0f);
    EXPECT_EQ(shellBody.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(physics.colliderCount(), 2u);
}

TEST_F(LifecycleTest, BadTerrainIsReportedAndLeftOut) {
    log::clearRing();
    TerrainCollider& t = object("Ground", {0, 0, 0}).addComponent<TerrainCollider>();
    // Each refused call breaks one rule: a side with a single sample, 8 heights for a 3 x 3 grid,
    // a height that is not a number, and ground of zero width.
    EXPECT_FALSE(t.setHeights(1, 5, std::vector<float>(5, 0.0f), {10, 10}));
    EXPECT_FALSE(t.setHeights(3, 3, std::vector<float>(8, 0.0f), {10, 10}));
    EXPECT_FALSE(t.setHeights(2, 2, {0, 0, std::numeric_limits<float>::quiet_NaN(), 0}, {10, 10}));
    EXPECT_FALSE(t.setHeights(2, 2, {0, 0, 0, 0}, {0, 10}));
    EXPECT_EQ(physics.colliderCount(), 1u);  // enabled, but without a shape it is in no cast
    EXPECT_TRUE(log::contains("terrain 'Ground'"));
    EXPECT_TRUE(log::contains("left out of physics"));
    EXPECT_EQ(hitName({5, 5, 5}, {0, -1, 0}), "");
    // A refusal must not be final: good heights on the same component make it hittable for the
    // next cast. The ground runs from 0 to 10 on both axes, so the ray at (5, 5) comes down in its
    // middle.
    EXPECT_TRUE(t.setHeights(2, 2, {1, 1, 1, 1}, {10, 10}));
    EXPECT_EQ(hitName({5, 5, 5}, {0, -1, 0}), "Ground");
}

TEST_F(LifecycleTest, BadBoxSizeIsReportedUntilFixed) {
    log::clearRing();
    BoxCollider& b = box("Crate", {0, 0, 5}, {1, std::numeric_limits<float>::infinity(), 1});
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "");
    EXPECT_TRUE(log::contains("BoxCollider on 'Crate' is left out of physics"));
    // A plain field write that notifies nobody; the changed size has to be noticed by the step or
    // the cast that follows.
    b.size = {1, 1, 1};
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Crate");
}

// A NaN equals no number, itself included: compared by value, the shape
// would look changed at every check and be rebuilt and reported each time.
TEST_F(LifecycleTest, BadSizeIsReportedOnceWhileItStays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        glm::vec3 size;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {"NaN edge", {1, nan, 1}, {1, 1, 1}},
        {"NaN scale", {1, 1, 1}, {1, nan, 1}},
    };
    for (const Case& c : cases) {
        // Empties the log so that the count below covers this case alone.
        log::clearRing();
        BoxCollider& b = box(std::string("Crate ") + c.what, {0, 0, 5}, c.size);
        b.transform().setLocalScale(c.scale);
        for (int i = 0; i < 5; ++i) {
            steps();
            // Moving the box gives physics a reason to look at it again in each round. Five rounds
            // of step, move and cast must still add up to a single report.
            b.transform().setPosition({0, 0, 5.0f + 0.01f * static_cast<float>(i)});
            EXPECT_EQ(hitName({0, 0, 0}, kForward), "") << c.what;
        }
        std::size_t reports = 0;
        for (const std::string& line : log::recentLines())
            if (line.find("left out of physics") != std::string::npos) ++reports;
        EXPECT_EQ(reports, 1u) << c.what;
        // Removed with a step to finish it, so the next case does not start with a second bad box
        // in the world.
        world.destroy(b.object());
        steps();
    }
}

TEST_F(LifecycleTest, SceneSwitchDropsTheOldSceneCleanly) {
    // Each scene: ground, a resting crate, a trigger with a walker inside it.
    auto build = [this](float x) {
        // Takes x by copy, since the scene is built long after the outer call has returned and its
        // parameter is gone.
        return [this, x](World&, const std::shared_ptr<void>&) {
            box("Ground", {x, -0.5f, 0}, {10, 1, 10});
            body(box("Crate", {x, 0.5f, 0}));
            trigger("Gate", {x, 0.5f, 3}).object().addComponent<TriggerLog>();
            // Drifts 0.01 m a frame, 0.2 m over the 20 steps, and so stays within the 1 m gate it
            // starts in. That should give one entry, however long it lingers.
            box("Walker", {x, 0.5f, 3}).object().addComponent<Walker>().step = {0, 0, 0.01f};
        };
    };
    world.scenes().add({"West", nullptr, build(-20.0f)});
    world.scenes().add({"East", nullptr, build(20.0f)});
    ASSERT_TRUE(world.scenes().loadNow(0));
    steps(20);
    ASSERT_TRUE(world.scenes().loadNow(1));
    steps(20);
    // Ground, crate, gate and walker of the second scene; anything left over from the first would
    // raise the count.
    EXPECT_EQ(physics.colliderCount(), 4u);
    EXPECT_EQ(hitName({-20, 5, 0}, {0, -1, 0}), "");
    EXPECT_EQ(hitName({20, 5, 0}, {0, -1, 0}), "Crate");
    EXPECT_EQ(world.find("Gate")->getComponent<TriggerLog>()->entered.size(), 1u);
    world.scenes().load(0);  // at the end of the next frame, in the middle of the loop
    // The first step ends with the switch, and the second runs the new scene once before the cast.
    steps(2);
    EXPECT_EQ(hitName({-20, 5, 0}, {0, -1, 0}), "Crate");
}

}  // namespace
}  // namespace engine::test
