// A deer's hit reaction, its escape and relax sequence, and its death.

#include "deer_scene.h"

#include <gtest/gtest.h>

namespace deertest {
namespace {

// 1.5 s countdown, ending at 1 s: 0.5 s of frames.
constexpr int kHitPoseFrames = 32;
// Ten seconds at 64 frames a second, just as 32 frames make the half second above. The tests stop
// one frame short of these counts and then run one more, so a change of a single frame in the
// timing fails them.
constexpr int kRelaxFrames = 640;

// The second hit sets delay back to 1.5 instead of adding to it. Without that the pose would end
// 0.2 s later, since 0.3 s of its half second had already passed.
TEST(DeerHit, TwoHitsHoldTheHitPoseUntilHalfASecondAfterTheSecond) {
    DeerScene s;
    s.dear->walk = true;
    s.frames(1);
    ASSERT_EQ(s.path(), s.roaming);

    s.hit();
    s.runFor(0.3f);
    EXPECT_EQ(s.response(), 4);
    s.hit();
    EXPECT_FLOAT_EQ(s.dear->delay, 1.5f);

    s.frames(kHitPoseFrames - 1);
    EXPECT_EQ(s.response(), 4);
    EXPECT_FALSE(s.mover->isMoving());
    EXPECT_FALSE(s.dear->walk);
    EXPECT_EQ(s.path(), s.roaming);

    s.frames(1);
    EXPECT_EQ(s.path(), s.escape);
    EXPECT_TRUE(s.mover->isMoving());
    EXPECT_FLOAT_EQ(s.dear->delay, -5.0f);
    EXPECT_FALSE(s.dear->getHit);
    EXPECT_EQ(s.response(), 3);
}

// At 30 the deer is outside the flee distance of 25 but well within 60, so the return to walking
// must come from the escape's own sequence and not from calming down by distance.
TEST(DeerHit, EscapeFromAFarPlayerWalksOnTenSecondsLaterWhileANearOneKeepsItRunning) {
    struct Case {
        float distance;
        int responseAfter;
        float speedAfter;
    };
    for (const Case c : {Case{30.0f, 2, 2.0f}, Case{20.0f, 3, 7.0f}}) {
        SCOPED_TRACE(testing::Message() << "player at " << c.distance);
        DeerScene s;
        s.dear->walk = true;
        s.frames(1);
        s.placePlayer(c.distance);
        s.frames(1);

        s.hit();
        s.frames(kHitPoseFrames);
        EXPECT_EQ(s.path(), s.escape);
        EXPECT_FLOAT_EQ(s.mover->speed, 7.0f);
        EXPECT_TRUE(s.dear->run);
        EXPECT_EQ(s.response(), 3);

        s.frames(kRelaxFrames - 1);
        EXPECT_EQ(s.response(), 3);
        s.frames(1);
        EXPECT_EQ(s.response(), c.responseAfter);
        EXPECT_FLOAT_EQ(s.mover->speed, c.speedAfter);
        EXPECT_EQ(s.dear->walk, c.responseAfter == 2);
        EXPECT_EQ(s.path(), s.escape) << "walking on along the escape path";
    }
}

// The escapes begin at 0.5 s and 5.0 s, so they relax at 10.5 s and 15.0 s. Setting the speed back
// to 7 in between makes the second relaxation visible, as the first has already lowered it to 2.
TEST(DeerHit, EveryEscapeRelaxesOnItsOwnClock) {
    DeerScene s;
    s.dear->walk = true;
    s.frames(1);
    s.placePlayer(30.0f);
    s.hit();
    s.frames(kHitPoseFrames);
    s.runFor(4.0f);
    s.hit();
    s.frames(kHitPoseFrames);
    EXPECT_EQ(s.response(), 3);

    s.runFor(6.0f - 0.5f);
    EXPECT_EQ(s.response(), 2) << "the first escape's sequence was not replaced by the second";
    s.mover->changeSpeed(7.0f);
    s.runFor(4.0f);
    EXPECT_FLOAT_EQ(s.mover->speed, 7.0f);
    s.runFor(0.5f);
    EXPECT_FLOAT_EQ(s.mover->speed, 2.0f) << "the second escape relaxes ten seconds after it";
}

TEST(DeerHit, DeathShowsResponseSixRemovesTheHeadAtOnceAndTheDeerFiveSecondsLater) {
    DeerScene s;
    s.dear->walk = true;
    s.frames(1);
    // These references turn false once their object is destroyed, so they can be tested after the
    // deer is gone.
    engine::Ref<engine::SceneObject> deer = s.deer;
    engine::Ref<engine::SceneObject> head = s.head;

    s.hit(1000.0f);
    EXPECT_EQ(s.response(), 6);
    EXPECT_FALSE(s.dear->walk || s.dear->run || s.dear->idle);
    s.frames(1);
    EXPECT_FALSE(head) << "the head goes with the frame of the death";

    // One frame has passed already, and 318 more bring the count to 319; the next is number 320,
    // exactly five seconds. Giving the mover a path in every frame proves that the dead deer keeps
    // stopping it.
    for (int i = 0; i < 5 * 64 - 2; ++i) {
        s.mover->setPath(*s.roaming);
        s.frames(1);
        ASSERT_FALSE(s.mover->isMoving()) << "frame " << i;
    }
    ASSERT_TRUE(deer);
    s.frames(1);
    EXPECT_FALSE(deer);
}

// The hit points and the reaction are written directly, bypassing the normal hit, so only the
// reaction's own check can cause the death. Two frames are too few for the pose to end, so no
// escape path appears under either rule.
TEST(DeerHit, HitPointsGoneDieInTheHitReactionOnlyUnderRuleThree) {
    for (int rule : {3, 6}) {
        SCOPED_TRACE(testing::Message() << "rule " << rule);
        DeerScene s;
        s.rules->LevelNo = rule;
        s.frames(1);
        engine::Ref<engine::SceneObject> head = s.head;
        s.damage->hitPoints = 0.0f;
        s.dear->getHit = true;
        s.dear->delay = 1.5f;
        s.frames(2);
        EXPECT_EQ(s.dear->die, rule == 3);
        EXPECT_EQ(static_cast<bool>(head), rule != 3);
        // A deer that died in its reaction keeps its death pose and stays put.
        EXPECT_EQ(s.response(), rule == 3 ? 6 : 4);
        EXPECT_EQ(s.path(), nullptr);
    }
}

// No frame runs between the calls, so any cooldown would swallow the second one.
TEST(DeerHit, DecreasePlayerHealthTakesTenEachCallWithoutCooldown) {
    DeerScene s;
    s.frames(1);
    s.dear->DecreasePlayerHealthFunc();
    s.dear->DecreasePlayerHealthFunc();
    EXPECT_FLOAT_EQ(s.fps->hitPoints, 80.0f);
}

}  // namespace
}  // namespace deertest
