// The walk, run and idle requests a deer carries out, and the latch that lets
// it carry out only one of them until it has stood idle.

#include "deer_scene.h"

#include <gtest/gtest.h>

namespace deertest {
namespace {

TEST(DeerEntries, AWalkedOffDeerIgnoresRunRequestsUntilAnIdleEntry) {
    DeerScene s;
    s.dear->walk = true;
    s.frames(1);
    EXPECT_EQ(s.path(), s.roaming);
    EXPECT_FLOAT_EQ(s.mover->speed, 2.0f);
    EXPECT_EQ(s.response(), 2);
    EXPECT_FALSE(s.dear->allow);
    EXPECT_TRUE(s.mover->moveToPath);

    // What the bolt rules write.
    s.dear->idle = false;
    s.dear->run = true;
    s.frames(3);
    EXPECT_EQ(s.path(), s.roaming);
    EXPECT_FLOAT_EQ(s.mover->speed, 2.0f);
    EXPECT_EQ(s.response(), 2);

    s.dear->idle = true;
    s.frames(1);
    EXPECT_EQ(s.response(), 1);
    EXPECT_FALSE(s.mover->isMoving());
    EXPECT_FALSE(s.mover->moveToPath);
    EXPECT_FALSE(s.dear->run || s.dear->walk);
    EXPECT_TRUE(s.dear->allow);

    s.dear->run = true;
    s.frames(1);
    EXPECT_EQ(s.path(), s.roaming);
    EXPECT_FLOAT_EQ(s.mover->speed, 7.0f);
    EXPECT_EQ(s.response(), 3);
    EXPECT_TRUE(s.mover->onStart);
    EXPECT_FALSE(s.dear->idle || s.dear->walk);
}

TEST(DeerEntries, ARestingDeerWithoutRequestsStaysWhereTheSceneLeftIt) {
    DeerScene s;
    s.dear->idle = true;
    s.frames(5);
    EXPECT_EQ(s.path(), nullptr);
    EXPECT_EQ(s.response(), 0);
    EXPECT_TRUE(s.dear->allow);
}

}  // namespace
}  // namespace deertest
