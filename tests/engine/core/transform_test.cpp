#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using engine::World;

namespace {
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, AxesFollowTheGameConvention) {
    World world;
    auto& t = world.createObject("x").transform();
    expectNear(t.forward(), {0, 0, 1});
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});  // a positive turn about Y turns right
    t.setEulerAngles({30, 0, 0});
    EXPECT_LT(t.forward().y, 0.0f) << "a positive turn about X tilts the nose down";
    t.setEulerAngles({0, 0, 90});
    expectNear(t.right(), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 0}, {0, 180, 90}, {45, 300, 200}};
    for (glm::vec3 e : cases) {
        glm::quat q = engine::eulerToQuat(e);
        glm::quat back = engine::eulerToQuat(engine::quatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    glm::vec3 e = engine::quatToEuler(engine::eulerToQuat({10, 20, 30}));
    expectNear(e, {10, 20, 30}, 1e-3f);
}

TEST(Transform, WorldPlacementFollowsParents) {
    World world;
    auto& parent = world.createObject("p");
    auto& child = world.createObject("c", &parent);
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    expectNear(child.transform().position(), {1 + 4, 0, 0});
    auto stamp = child.transform().changeStamp();
    parent.transform().setPosition({0, 0, 0});
    EXPECT_NE(child.transform().changeStamp(), stamp) << "a parent's move changes the child's placement";
    expectNear(child.transform().position(), {4, 0, 0});
    child.transform().setPosition({0, 0, 0});
    expectNear(child.transform().localPosition(), {0, 0, 0});
    expectNear(child.transform().inverseTransformPoint({4, 0, 0}), {0, 0, 2});
}

TEST(Transform, LookAtMoveTowardsAndSlerp) {
    World world;
    auto& t = world.createObject("x").transform();
    t.setPosition({0, 1, 0});
    t.lookAt({10, 1, 0});
    expectNear(t.forward(), {1, 0, 0});
    t.lookAt({0, 11, 0});  // straight up: still a valid rotation
    expectNear(t.forward(), {0, 1, 0});

    expectNear(engine::moveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 3), {3, 0, 0});
    expectNear(engine::moveTowards(glm::vec3(0), glm::vec3(1, 0, 0), 3), {1, 0, 0});
    EXPECT_FLOAT_EQ(engine::moveTowards(5.0f, 0.0f, 2.0f), 3.0f);

    glm::quat a = engine::eulerToQuat({0, 0, 0});
    glm::quat b = engine::eulerToQuat({0, 90, 0});
    EXPECT_NEAR(engine::angleBetween(a, engine::slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(engine::angleBetween(a, engine::slerp(a, b, 2.0f)), 90.0f, 1e-3f) << "t is clamped";
    EXPECT_NEAR(engine::angleBetween(a, engine::rotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
}

TEST(Transform, LookRotationOfALevelHeadingIsTheBasisRotation) {
    // Level headings take a short path; it must give the quaternion the
    // right-up-forward basis gives, sign included, all the way round and at
    // the turn where the larger term changes from w to y.
    const glm::vec3 headings[] = {{0, 0, 1},         {1, 0, 0},     {0, 0, -1},     {-1, 0, 0},     {3, 0, 4},
                                  {-3, 0, 4},        {0.5f, 0, -7}, {-0.5f, 0, -7}, {1, 0, 1e-7f},  {-1, 0, -1e-7f},
                                  {1e-3f, 0, 1e-3f}, {250, 0, -90}, {1, 0, -1e-7f}, {-1e-6f, 0, -1}};
    for (glm::vec3 heading : headings) {
        glm::vec3 f = glm::normalize(heading);
        glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        glm::quat expected = glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
        glm::quat q = engine::lookRotation(heading);
        EXPECT_NEAR(q.w, expected.w, 1e-6f) << heading.x << " " << heading.z;
        EXPECT_NEAR(q.x, expected.x, 1e-6f) << heading.x << " " << heading.z;
        EXPECT_NEAR(q.y, expected.y, 1e-6f) << heading.x << " " << heading.z;
        EXPECT_NEAR(q.z, expected.z, 1e-6f) << heading.x << " " << heading.z;
        expectNear(q * glm::vec3(0, 0, 1), f, 1e-6f);
    }
    // Any other up, or a heading off the level, goes the general way and still faces it.
    glm::quat tilted = engine::lookRotation({1, 0, 0}, {0, 0, 1});
    expectNear(tilted * glm::vec3(0, 0, 1), {1, 0, 0});
    expectNear(tilted * glm::vec3(0, 1, 0), {0, 0, 1});
}

namespace {
// Counts what a transform's watch is told, and reads the placement as a
// watch must when it handles a move.
struct CountingWatch final : engine::TransformWatch {
    int moves = 0;
    int layers = 0;
    void placementChanged(engine::Transform&) override { ++moves; }
    void layerChanged(engine::Transform&) override { ++layers; }
};
}  // namespace

TEST(Transform, AWatchHearsEveryMoveThatReachesItsPlacement) {
    World world;
    auto& root = world.createObject("Deer");
    auto& bone = world.createObject("Spine", &root);
    auto& leaf = world.createObject("Head", &bone);
    CountingWatch watch;
    leaf.transform().setWatch(&watch);
    leaf.transform().localToWorld();

    leaf.transform().setLocalPosition({0, 0, 1});  // its own moves, each one
    leaf.transform().setLocalPosition({0, 0, 2});
    EXPECT_EQ(watch.moves, 2);
    root.transform().setPosition({5, 0, 0});  // not yet read since: already told
    EXPECT_EQ(watch.moves, 2);
    expectNear(leaf.transform().position(), {5, 0, 2});
    root.transform().setPosition({6, 0, 0});  // read since: told again, through the bone
    EXPECT_EQ(watch.moves, 3);
    leaf.transform().localToWorld();
    bone.transform().setLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(watch.moves, 4);
    leaf.transform().localToWorld();
    leaf.transform().setParent(&root.transform());
    EXPECT_EQ(watch.moves, 5);
    leaf.setLayer(7);
    EXPECT_EQ(watch.layers, 1);
    EXPECT_EQ(watch.moves, 5);
    leaf.transform().setWatch(nullptr);
    leaf.transform().setLocalPosition({1, 1, 1});
    EXPECT_EQ(watch.moves, 5);
}

// Writing the value already held is no move: no stamp, no watch, and the
// children keep their placement. A value equal but for its bits (-0 for +0)
// is written, so what is read back is always what was last written.
TEST(Transform, WritingTheHeldValueIsNoMove) {
    World world;
    auto& root = world.createObject("Deer");
    auto& bone = world.createObject("Neck", &root);
    auto& leaf = world.createObject("Head", &bone);
    bone.transform().setLocalPosition({0, 1, 0.5f});
    bone.transform().setLocalRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0)));
    bone.transform().setLocalScale({2, 2, 2});
    CountingWatch watch;
    leaf.transform().setWatch(&watch);
    leaf.transform().localToWorld();
    const auto stamp = leaf.transform().changeStamp();

    bone.transform().setLocalPosition({0, 1, 0.5f});
    bone.transform().setLocalRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0)));
    bone.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.transform().changeStamp(), stamp);

    bone.transform().setLocalPosition({-0.0f, 1, 0.5f});
    const glm::vec3 held = bone.transform().localPosition();
    EXPECT_TRUE(std::signbit(held.x)) << "the written bits are kept";
    EXPECT_NE(leaf.transform().changeStamp(), stamp);
    EXPECT_EQ(watch.moves, 1);
    leaf.transform().setWatch(nullptr);
}
