// Keyframe curves: linear and smooth interpolation, ends, key order and
// rotations taking the short way round.

#include "engine/animation/animation_clip.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Builds small clips and samples their tracks directly at chosen times, with no world or animated
// object involved. Each test fetches a track by path and mode, adds keys through the clip under
// the same path, then reads the track it already holds. Where the rule applies to both modes, the
// test loops over linear and smooth.
TEST(AnimationClip, CurvesPassThroughTheirKeysAndHoldTheEnds) {
    for (Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
        auto clip = AnimationClip::create("c", 2.0f);
        ClipTrack& t = clip->track("", mode);
        // Added out of order on purpose.
        clip->addPositionKey("", 2.0f, {3, 0, 0});
        clip->addPositionKey("", 0.0f, {0, 0, 0});
        clip->addPositionKey("", 1.0f, {1, 0, 0});
        for (float time : {0.0f, 1.0f, 2.0f}) {
            float expected = time == 2.0f ? 3.0f : time;
            EXPECT_NEAR(samplePosition(t, time).x, expected, 1e-6f);
        }
        EXPECT_FLOAT_EQ(samplePosition(t, -1.0f).x, 0.0f);
        EXPECT_FLOAT_EQ(samplePosition(t, 5.0f).x, 3.0f);
    }
}

TEST(AnimationClip, SmoothEasesOutOfTheFirstKeyAndKeepsVelocityThroughTheMiddle) {
    auto clip = AnimationClip::create("c", 2.0f);
    ClipTrack& smooth = clip->track("s", Interpolation::Smooth);
    // The first track reference is still used after this second track is made, so adding a track
    // must not move the others.
    ClipTrack& linear = clip->track("l", Interpolation::Linear);
    for (const char* path : {"s", "l"}) {
        clip->addPositionKey(path, 0.0f, {0, 0, 0});
        clip->addPositionKey(path, 1.0f, {1, 0, 0});
        clip->addPositionKey(path, 2.0f, {3, 0, 0});
    }
    // Halfway, linear gives 0.5, while the smooth curve lags: 0.5 - 0.125 × 1.5 = 0.3125.
    EXPECT_FLOAT_EQ(samplePosition(linear, 0.5f).x, 0.5f);
    // Hermite from rest at key 0 to the Catmull-Rom tangent 1.5 at key 1.
    EXPECT_NEAR(samplePosition(smooth, 0.5f).x, 0.3125f, 1e-6f);
    // The difference over 0.002 s estimates the speed at key 1, expected to be (3 - 0) / (2 - 0) =
    // 1.5.
    float before = samplePosition(smooth, 0.999f).x, after = samplePosition(smooth, 1.001f).x;
    EXPECT_NEAR((after - before) / 0.002f, 1.5f, 1e-2f);
}

TEST(AnimationClip, RotationsTurnTheShortWayBetweenKeys) {
    for (Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
        auto clip = AnimationClip::create("c", 1.0f);
        ClipTrack& t = clip->track("", mode);
        clip->addRotationKey("", 0.0f, eulerToQuat({0, 10, 0}));
        // A quaternion and its negative are the same rotation, so a blend that ignored the sign
        // would miss the halfway turn of (10 - 30) / 2 = -10.
        clip->addRotationKey("", 1.0f, -eulerToQuat({0, -30, 0}));  // the same turn, other sign
        glm::quat mid = sampleRotation(t, 0.5f);
        EXPECT_NEAR(angleBetween(mid, eulerToQuat({0, -10, 0})), 0.0f, 0.5f) << quatToEuler(mid).y;
        EXPECT_NEAR(angleBetween(sampleRotation(t, 1.0f), eulerToQuat({0, -30, 0})), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
