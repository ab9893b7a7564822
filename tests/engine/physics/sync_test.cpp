// Casts follow the scene exactly although the physics scene places only what
// moved: moves just before a cast, moves of parents, colliders switched off
// or destroyed, and rays over wide ground finding what stands in any cell.

#include "physics_fixture.h"

#include <cmath>
#include <random>

namespace engine::test {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kDown{0, -1, 0};

class SyncTest : public PhysicsTest {
protected:
    float distanceTo(glm::vec3 origin, glm::vec3 direction, const std::string& name) {
        RaycastHit hit;
        if (!physics.raycast(origin, direction, 1000.0f, kAllLayers, hit) || hit.object->name() != name) return -1.0f;
        return hit.distance;
    }
};

TEST_F(SyncTest, ACastSeesAMoveMadeJustBeforeIt) {
    BoxCollider& crate = box("Crate", {0, 0, 10});
    steps();
    // Move, cast, move again: each cast in the same frame sees the latest place.
    for (float z : {20.0f, 30.0f, 12.0f, 40.0f}) {
        crate.transform().setPosition({0, 0, z});
        EXPECT_NEAR(distanceTo({0, 0, 0}, kForward, "Crate"), z - 0.5f, 2e-3f) << z;
    }
    // Several moves between two casts: the last one counts.
    crate.transform().setPosition({5, 0, 8});
    crate.transform().setPosition({0, 0, 25});
    EXPECT_NEAR(distanceTo({0, 0, 0}, kForward, "Crate"), 24.5f, 2e-3f);
    EXPECT_EQ(hitName({5, 0, 0}, kForward), "");
    // Far aside, where no ray near its old place would pass.
    crate.transform().setPosition({60, 0, 25});
    EXPECT_NEAR(distanceTo({60, 0, 0}, kForward, "Crate"), 24.5f, 2e-3f);
    EXPECT_NEAR(distanceTo({60, 40, 25}, kDown, "Crate"), 39.5f, 2e-3f);
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "");
}

TEST_F(SyncTest, ACastSeesMovesOfEveryParentAbove) {
    // A deer's hit box three levels down, under a bone that nothing else reads.
    SceneObject& deer = object("Deer", {0, 0, 0});
    SceneObject& spine = object("Spine", {0, 1, 0}, &deer);
    SceneObject& neck = object("Neck", {0, 1, 0}, &spine);
    box("Head", {0, 1, 10}, glm::vec3(1.0f), 0, &neck);
    steps();
    EXPECT_NEAR(distanceTo({0, 1, 0}, kForward, "Head"), 9.5f, 2e-3f);
    spine.transform().setLocalPosition({0, 1, 5});  // the middle moves...
    EXPECT_NEAR(distanceTo({0, 1, 0}, kForward, "Head"), 14.5f, 2e-3f);
    deer.transform().setPosition({0, 0, 10});  // ...then the root, twice, with a cast between
    EXPECT_NEAR(distanceTo({0, 1, 0}, kForward, "Head"), 24.5f, 2e-3f);
    deer.transform().setPosition({0, 0, 20});
    spine.transform().setLocalPosition({0, 1, 0});
    EXPECT_NEAR(distanceTo({0, 1, 0}, kForward, "Head"), 29.5f, 2e-3f);
    neck.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Turned a quarter about the neck (at z = 20): the head now stands 10 m along +x.
    EXPECT_EQ(hitName({0, 1, 0}, kForward), "");
    EXPECT_NEAR(distanceTo({0, 1, 20}, {1, 0, 0}, "Head"), 9.5f, 2e-3f);
    steps();
    EXPECT_NEAR(distanceTo({0, 1, 20}, {1, 0, 0}, "Head"), 9.5f, 2e-3f);
}

TEST_F(SyncTest, ALayerChangeCountsForTheNextCast) {
    BoxCollider& crate = box("Crate", {0, 0, 10});
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward, ~layerBit(9)), "Crate");
    crate.object().setLayer(9);
    EXPECT_EQ(hitName({0, 0, 0}, kForward, ~layerBit(9)), "");
    crate.object().setLayer(2);
    crate.transform().setPosition({0, 0, 15});
    EXPECT_NEAR(distanceTo({0, 0, 0}, kForward, "Crate"), 14.5f, 2e-3f);
}

TEST_F(SyncTest, ASwitchedOffOrDestroyedColliderIsGoneForTheVeryNextCast) {
    box("Wall", {0, 0, 30}, {10, 10, 1});
    BoxCollider& near = box("Near", {0, 0, 5});
    BoxCollider& middle = box("Middle", {0, 0, 10});
    SceneObject& cart = object("Cart", {0, 0, 0});
    box("Load", {0, 0, 15}, glm::vec3(1.0f), 0, &cart);
    steps();
    ASSERT_EQ(hitName({0, 0, 0}, kForward), "Near");
    near.transform().setPosition({0, 0, 6});  // moved and switched off before any cast
    near.setEnabled(false);
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Middle");
    middle.object().setActive(false);
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Load");
    cart.transform().setPosition({0, 0, 1});
    cart.setActive(false);  // a parent switched off takes its children's colliders along
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Wall");
    // Back on where they now are.
    near.setEnabled(true);
    EXPECT_NEAR(distanceTo({0, 0, 0}, kForward, "Near"), 5.5f, 2e-3f);
    // Destroyed: there for the rest of this frame, gone for the first cast after it.
    world.destroy(near.object());
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Wall");
    cart.setActive(true);
    EXPECT_NEAR(distanceTo({0, 0, 0}, kForward, "Load"), 15.5f, 2e-3f);
    world.destroy(cart);
    steps();
    EXPECT_EQ(hitName({0, 0, 0}, kForward), "Wall");
    EXPECT_EQ(physics.colliderCount(), 1u);  // the wall; the middle box is still switched off
}

TEST_F(SyncTest, ARayFindsTheFarEndOfAMovedAndTurnedPole) {
    // A pole 20 m long, turned about its middle and moved between casts:
    // rays straight down meet it only along where it now lies, out to its tips.
    BoxCollider& pole = box("Pole", {0, 0, 0}, {20.0f, 0.5f, 0.5f});
    steps();
    struct Case {
        float degrees;
        glm::vec3 middle;
    };
    for (Case c : {Case{90, {30, 0, 0}}, Case{45, {-40, 0, 25}}, Case{-30, {5, 0, -60}}, Case{0, {70, 0, 70}}}) {
        pole.transform().setPositionAndRotation(c.middle, glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0)));
        glm::vec3 along = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
        for (float at : {-9.7f, -5.0f, 0.0f, 6.0f, 9.7f}) {
            glm::vec3 above = c.middle + along * at + glm::vec3(0, 40, 0);
            EXPECT_NEAR(distanceTo(above, kDown, "Pole"), 39.75f, 2e-3f) << c.degrees << " at " << at;
        }
        glm::vec3 beyond = c.middle + along * 10.6f + glm::vec3(0, 40, 0);
        EXPECT_EQ(hitName(beyond, kDown), "") << c.degrees;
        glm::vec3 aside = c.middle + glm::cross(along, glm::vec3(0, 1, 0)) * 5.0f + glm::vec3(0, 40, 0);
        EXPECT_EQ(hitName(aside, kDown), "") << c.degrees;
    }
}

TEST_F(SyncTest, SweepsOverlapsAndTriggersSeeMovesMadeWhileNothingCouldPair) {
    // With no trigger and no falling body in the world, a moved box's place is
    // kept for the sweeps, overlap tests and pairings that come later.
    BoxCollider& crate = box("Crate", {0, 0, 10});
    steps();
    for (float z : {20.0f, 30.0f, 45.0f}) {
        crate.transform().setPosition({0, 0, z});
        steps();
    }
    crate.transform().setPosition({0, 0, 60});
    RaycastHit hit;
    ASSERT_TRUE(physics.sphereCast({0, 0, 0}, 0.25f, kForward, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "Crate");
    EXPECT_NEAR(hit.distance, 59.25f, 1e-2f);
    std::vector<Collider*> found;
    EXPECT_EQ(physics.overlapSphere({0, 0, 45}, 1.0f, kAllLayers, found), 0u);
    crate.transform().setPosition({0, 0, 70});
    ASSERT_EQ(physics.overlapSphere({0, 0, 70}, 1.0f, kAllLayers, found), 1u);
    EXPECT_EQ(found[0], &crate);
    // A trigger that appears where the box now stands, after moves no pairing saw.
    for (float z : {75.0f, 80.0f}) {
        crate.transform().setPosition({0, 0, z});
        steps();
    }
    BoxCollider& zone = trigger("Zone", {0, 0, 90}, glm::vec3(4.0f));
    auto& log = zone.object().addComponent<TriggerLog>();
    crate.transform().setPosition({0, 0, 85});
    steps();
    crate.transform().setPosition({0, 0, 90});
    steps(2);
    EXPECT_EQ(log.entered, std::vector<std::string>{"Crate"});
}

TEST_F(SyncTest, AHitNamesTheEnabledBodyAboveIt) {
    SceneObject& cart = object("Cart", {0, 0, 0});
    RigidBody& carrier = cart.addComponent<RigidBody>();
    carrier.isKinematic = true;
    SceneObject& crate = box("Crate", {0, 0, 10}, glm::vec3(1.0f), 0, &cart).object();
    RigidBody& own = crate.addComponent<RigidBody>();
    own.isKinematic = true;
    steps();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.rigidBody, &own);
    own.setEnabled(false);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.rigidBody, &carrier);
    carrier.setEnabled(false);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.rigidBody, nullptr);
    crate.transform().setParent(nullptr);
    carrier.setEnabled(true);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.rigidBody, nullptr);
    crate.transform().setParent(&cart.transform());
    ASSERT_TRUE(physics.raycast({0, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.rigidBody, &carrier);
}

// Boxes scattered over 600 m, and rays in every direction, some from outside
// the ground and some longer than it; what a ray hits must be what a plain
// look at every box says.
TEST_F(SyncTest, RaysFindWhatStandsInAnyCellTheyCross) {
    struct Placed {
        std::string name;
        glm::vec3 center;
        glm::vec3 half;
    };
    std::vector<Placed> placed;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-300.0f, 300.0f), size(0.3f, 6.0f), height(-5.0f, 5.0f);
    for (int i = 0; i < 120; ++i) {
        glm::vec3 s{size(rng), size(rng), size(rng)};
        if (i == 0) s = {200.0f, 1.0f, 200.0f};  // wider than the grid keeps in cells
        glm::vec3 c{across(rng), height(rng), across(rng)};
        box("Box " + std::to_string(i), c, s);
        placed.push_back({"Box " + std::to_string(i), c, s * 0.5f});
    }
    // A few that move about once they are in place.
    steps();
    for (int i = 1; i < 20; ++i) {
        glm::vec3 c{across(rng), height(rng), across(rng)};
        world.find(placed[i].name)->transform().setPosition(c);
        placed[i].center = c;
    }
    auto expected = [&](glm::vec3 o, glm::vec3 d, float range, float& distance) {
        std::string best;
        distance = range;
        for (const Placed& p : placed) {
            float t0 = 0.0f, t1 = range;
            bool inside = true;
            for (int a = 0; a < 3; ++a) {
                float lo = p.center[a] - p.half[a], hi = p.center[a] + p.half[a];
                inside = inside && o[a] > lo && o[a] < hi;
                if (std::abs(d[a]) < 1e-9f) {
                    if (o[a] < lo || o[a] > hi) t0 = range + 1;
                    continue;
                }
                float ta = (lo - o[a]) / d[a], tb = (hi - o[a]) / d[a];
                t0 = std::max(t0, std::min(ta, tb));
                t1 = std::min(t1, std::max(ta, tb));
            }
            if (!inside && t0 <= t1 && t0 < distance) {
                distance = t0;
                best = p.name;
            }
        }
        return best;
    };
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f), tilt(-0.05f, 0.05f), from(-400.0f, 400.0f);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        float a = turn(rng);
        glm::vec3 o{from(rng), height(rng), from(rng)};
        glm::vec3 d = glm::normalize(glm::vec3(std::sin(a), tilt(rng), std::cos(a)));
        if (i % 10 == 0) d = kDown, o.y = 50.0f;
        if (i % 10 == 1) d = glm::vec3(1, 0, 0);  // along a cell edge's direction
        float range = i % 3 == 0 ? 900.0f : 150.0f;
        float want = 0.0f;
        std::string name = expected(o, d, range, want);
        RaycastHit hit;
        bool found = physics.raycast(o, d, range, kAllLayers, hit);
        ASSERT_EQ(found ? hit.object->name() : "", name) << "ray " << i;
        if (found) {
            ++hits;
            // Which box is the index's answer; how exactly the ray meets it is
            // Bullet's, whose box edges are rounded by a few centimetres: a
            // nearly level ray grazing a lid meets the rounding far out.
            EXPECT_NEAR(hit.distance, want, 1.0f) << "ray " << i;
        }
    }
    EXPECT_GT(hits, 25);  // the rays do meet things
}

}  // namespace
}  // namespace engine::test
