// Clip states over time: time and normalized time under each wrap mode and
// both directions, and rewinding.

#include "animation_test_support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AnimatedWorld;
using testing::slide;

// Plays clips that slide x from 0 to 2 over 2 s, so that a state's time and the pose it produces
// can be checked side by side. States are fetched by clip name, set up, played and then advanced
// in frames of 0.1 s. Outside the Once mode a state's time runs on past the clip's ends, and only
// the pose folds or clamps it back into the clip.
TEST(AnimationState, TimeAndNormalizedTimeFollowSpeedAndWrapMode) {
    struct Case {
        WrapMode wrap;
        float speed, startNormalized, seconds;
        float time;  // expected state time afterwards
        bool playing;
        float shownTime;  // clip time the pose shows (x)
    };
    // A clip of 2 s whose pose x equals the clip time shown.
    const Case cases[] = {
        {WrapMode::Once, 1.0f, 0.0f, 1.0f, 1.0f, true, 1.0f},
        {WrapMode::Once, 1.0f, 0.0f, 2.5f, 0.0f, false, 2.0f},  // stopped and rewound, left at the end pose
        {WrapMode::Once, -1.0f, 1.0f, 0.5f, 1.5f, true, 1.5f},
        {WrapMode::Once, -1.0f, 1.0f, 2.5f, 0.0f, false, 0.0f},
        {WrapMode::Loop, 1.0f, 0.0f, 2.5f, 2.5f, true, 0.5f},
        {WrapMode::Loop, -1.0f, 0.0f, 0.5f, -0.5f, true, 1.5f},
        {WrapMode::Loop, 0.5f, 0.0f, 5.0f, 2.5f, true, 0.5f},
        {WrapMode::PingPong, 1.0f, 0.0f, 2.5f, 2.5f, true, 1.5f},
        {WrapMode::PingPong, 1.0f, 0.0f, 4.5f, 4.5f, true, 0.5f},
        {WrapMode::PingPong, -1.0f, 0.0f, 0.5f, -0.5f, true, 0.5f},
        {WrapMode::ClampForever, 1.0f, 0.0f, 3.0f, 3.0f, true, 2.0f},
        {WrapMode::ClampForever, -2.0f, 1.0f, 1.5f, -1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        AnimatedWorld w;
        w.animation.addClip(slide("Move", 2.0f, 0.0f, 2.0f, c.wrap));
        AnimationState& s = w.animation["Move"];
        // The state takes its wrap mode from the clip it was made for.
        EXPECT_EQ(s.wrapMode, c.wrap);
        s.speed = c.speed;
        // Set before play, which must start from here: at speed -1 a Once clip begins at
        // normalized 1, that is 2 s, and is at 1.5 s half a second later.
        s.setNormalizedTime(c.startNormalized);
        ASSERT_TRUE(w.animation.play("Move"));
        w.run(c.seconds);
        auto label = ::testing::Message()
                     << "wrap " << static_cast<int>(c.wrap) << " speed " << c.speed << " after " << c.seconds << " s";
        EXPECT_NEAR(s.time, c.time, 1e-4f) << label;
        // Normalized time is not wrapped either: 4.5 s of ping-pong gives 2.25, while the pose
        // shows 4.5 - 4 = 0.5.
        EXPECT_NEAR(s.normalizedTime(), c.time / 2.0f, 1e-4f) << label;
        EXPECT_EQ(w.animation.isPlaying("Move"), c.playing) << label;
        EXPECT_NEAR(w.x(), c.shownTime, 1e-4f) << label;
    }
}

TEST(AnimationState, RewindSendsClipsBackToTheirStartAndKeepsThemPlaying) {
    AnimatedWorld w;
    w.animation.addClip(slide("Fire", 2.0f, 0.0f, 2.0f));
    w.animation.addClip(slide("Ready", 2.0f, 0.0f, 2.0f));
    w.animation["Ready"].layer = 1;
    w.animation.play("Fire");
    w.animation.play("Ready");
    w.run(1.0f);
    // Rewinding by name leaves the other state at its 1 s.
    w.animation.rewind("Fire");
    EXPECT_EQ(w.animation["Fire"].time, 0.0f);
    EXPECT_NEAR(w.animation["Ready"].time, 1.0f, 1e-4f);
    EXPECT_TRUE(w.animation.isPlaying("Fire"));
    // Without a name Ready goes back too, and Fire still advances afterwards, from 0 to 0.5 in
    // five frames.
    w.animation.rewind();
    EXPECT_EQ(w.animation["Ready"].time, 0.0f);
    w.run(0.5f);
    EXPECT_NEAR(w.animation["Fire"].time, 0.5f, 1e-4f);
}

TEST(AnimationState, StoppingRewindsAndTimeScaleZeroHoldsStill) {
    AnimatedWorld w;
    w.animation.addClip(slide("Reload", 2.0f, 0.0f, 2.0f));
    w.animation.play("Reload");
    w.run(0.5f);
    // The ten ticks that follow add nothing to the state's time, which stays at the 0.5 s reached
    // before.
    w.world.clock().timeScale = 0.0f;
    w.run(1.0f);
    EXPECT_NEAR(w.animation["Reload"].time, 0.5f, 1e-4f);
    w.animation.stop("Reload");
    EXPECT_FALSE(w.animation.isPlaying());
    EXPECT_EQ(w.animation["Reload"].time, 0.0f);
    EXPECT_NEAR(w.x(), 0.5f, 1e-4f);  // a stopped clip leaves the pose where it was
}

}  // namespace
}  // namespace engine
