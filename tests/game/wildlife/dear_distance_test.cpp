// How a deer answers the player's distance: the flee latch, calming down, and
// the keep-away mission's warning and failure.

#include "deer_scene.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace deertest {
namespace {

// Moves the player to chosen distances, runs single frames and reads back the deer's flags, path,
// speed and response. The ijazat flag is the latch: it drops when the deer flees at 25 or nearer
// and returns only beyond 60, so between the two the deer keeps whatever state it had. Placing the
// player changes nothing by itself; the deer reacts in the next frame. Values are taken right at
// and just past each limit because one side of it is inclusive.
TEST(DeerDistance, FleesAtNearDistanceOncePerApproachAndCalmsOnlyBeyondFarDistance) {
    DeerScene s;
    s.frames(1);

    s.placePlayer(25.001f);
    s.frames(1);
    EXPECT_TRUE(s.dear->ijazat);
    EXPECT_FALSE(s.dear->run);

    s.placePlayer(25.0f);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.dear->distancecalculator, 25.0f);
    EXPECT_FALSE(s.dear->ijazat);
    EXPECT_FALSE(s.dear->allow);
    EXPECT_TRUE(s.dear->run);
    EXPECT_EQ(s.path(), s.flee);
    EXPECT_FLOAT_EQ(s.mover->speed, 7.0f);
    EXPECT_EQ(s.response(), 3);

    // Staying close does not flee again.
    s.mover->setPath(*s.roaming);
    // The roaming path was put back just before, so a second flight would show as a change back to
    // the flee path.
    s.placePlayer(10.0f);
    s.frames(5);
    EXPECT_EQ(s.path(), s.roaming);

    s.placePlayer(60.0f);
    s.frames(1);
    EXPECT_FALSE(s.dear->ijazat);
    EXPECT_FALSE(s.dear->walk);

    s.placePlayer(60.01f);
    s.frames(1);
    EXPECT_TRUE(s.dear->ijazat);
    EXPECT_TRUE(s.dear->walk);
    EXPECT_FALSE(s.dear->run);
    EXPECT_EQ(s.response(), 2);
    EXPECT_FLOAT_EQ(s.mover->speed, 2.0f);
    EXPECT_EQ(s.path(), s.roaming) << "calming down keeps the current path";

    s.placePlayer(24.0f);
    s.frames(1);
    EXPECT_EQ(s.path(), s.flee) << "the latch re-arms for the next approach";
}

// The walk request is set on purpose, to show that it is ignored too: no path is taken and the
// response stays 0.
TEST(DeerDistance, WithoutNormalBehaviourNeverFleesNorRoamsButStillReactsToHits) {
    DeerScene s;
    s.dear->NormalBehaviour = false;
    s.dear->walk = true;
    s.placePlayer(5.0f);
    s.frames(10);
    EXPECT_TRUE(s.dear->ijazat);
    EXPECT_EQ(s.path(), nullptr);
    EXPECT_EQ(s.response(), 0);
    EXPECT_FLOAT_EQ(s.dear->distancecalculator, 5.0f) << "the distance is measured all the same";

    s.hit();
    s.frames(1);
    EXPECT_EQ(s.response(), 4);
    s.hit(1000.0f);
    s.frames(1);
    EXPECT_TRUE(s.dear->die);
    EXPECT_EQ(s.response(), 6);
}

// Under rule 5, displayed being true means the warning may be shown next. Going inside 50 shows it
// and clears the flag, going outside hides it and sets the flag, and at exactly 50 neither
// happens.
TEST(DeerDistance, KeepAwayWarningSwitchesOnlyStrictlyInsideOrOutsideFiftyUnits) {
    struct Case {
        int rule;
        bool displayed;
        bool shownBefore;
        float distance;
        bool shownAfter;
        bool displayedAfter;
    };
    const Case cases[] = {
        {5, true, false, 49.99f, true, false},  {5, true, false, 50.0f, false, true},
        {5, false, true, 50.0f, true, false},   {5, false, true, 50.01f, false, true},
        {5, false, false, 30.0f, false, false},  // hidden at the start: nothing to show until once beyond 50
        {5, true, true, 70.0f, true, true},     {6, true, false, 30.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << ", displayed " << c.displayed << ", at " << c.distance);
        DeerScene s;
        s.rules->LevelNo = c.rule;
        s.dear->displayed = c.displayed;
        s.warning->setEnabled(c.shownBefore);
        s.placePlayer(c.distance);
        s.frames(1);
        EXPECT_EQ(s.warning->enabled(), c.shownAfter);
        EXPECT_EQ(s.dear->displayed, c.displayedAfter);
    }
}

TEST(DeerDistance, KeepAwayMissionWarnsThenFailsAtOnceWithinNearDistanceAndDeathHidesTheWarning) {
    DeerScene s;
    s.rules->LevelNo = 5;
    s.placePlayer(40.0f);
    s.frames(1);
    EXPECT_FALSE(s.warning->enabled());

    // The trip beyond 50 is needed to arm the warning; the first approach to 40 showed nothing.
    s.placePlayer(55.0f);
    s.frames(1);
    s.placePlayer(40.0f);
    s.frames(1);
    EXPECT_TRUE(s.warning->enabled());
    EXPECT_FALSE(s.failureScreen->activeSelf());

    s.placePlayer(25.0f);
    s.frames(1);
    EXPECT_TRUE(s.failureScreen->activeSelf()) << "the failure screen opens in the same frame";
    EXPECT_EQ(s.path(), s.flee);

    // No frame is run after this hit, so the warning has to be hidden by the death itself and not
    // by the next distance check.
    s.hit(1000.0f);
    EXPECT_FALSE(s.warning->enabled());
}

TEST(DeerDistance, OutsideTheKeepAwayMissionComingCloseFailsNothing) {
    DeerScene s;
    s.placePlayer(10.0f);
    s.frames(2);
    EXPECT_EQ(s.path(), s.flee);
    EXPECT_FALSE(s.failureScreen->activeSelf());
}

// The delay still reads 1.5 after 100 frames, yet the hit response appears and the distance is
// measured, so only the countdown depends on scaled time.
TEST(DeerDistance, AtTimeScaleZeroCountdownsStandStillButReactionsRun) {
    DeerScene s;
    s.frames(1);
    s.world.clock().timeScale = 0.0f;
    s.hit();
    s.frames(100);
    EXPECT_FLOAT_EQ(s.dear->delay, 1.5f);
    EXPECT_EQ(s.response(), 4);

    s.placePlayer(20.0f);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.dear->distancecalculator, 20.0f);
    EXPECT_FALSE(s.dear->ijazat);
}

TEST(DeerDistance, MissingPathsAreReportedAndNeverCrash) {
    // Cleared before the scene is built, so a message left by an earlier test cannot satisfy the
    // check below.
    engine::log::clearRing();
    DeerScene s;
    s.dear->NEWPATH = {s.roaming};
    s.frames(1);
    EXPECT_TRUE(engine::log::contains("NEWPATH")) << "the deer names what it is missing";

    s.placePlayer(10.0f);
    s.frames(1);
    // The flight is still recorded in run although there is no path to follow.
    EXPECT_TRUE(s.dear->run);
    EXPECT_EQ(s.path(), nullptr);
}

}  // namespace
}  // namespace deertest
