// Several clips at once: cross-fades, layers, play modes, weights, child
// paths, copies and the play count.

#include "engine/animation/animation_system.h"

#include "animation_test_support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AnimatedWorld;
using testing::hold;
using testing::slide;

// Both clips hold a fixed x, 10 and 20, so the object's position shows the blend directly. After
// 0.1 s of a 0.4 s fade a quarter of the weight has moved, and x is 0.75 * 10 + 0.25 * 20 = 12.5.
TEST(AnimationBlend, CrossFadeMovesWeightOverTheFadeAndThenStopsTheOldClip) {
    AnimatedWorld w;
    w.animation.addClip(hold("Idle", 10.0f));
    w.animation.addClip(hold("Sprint", 20.0f));
    w.animation.play("Idle");
    w.run(0.2f);
    w.animation.crossFade("Sprint", 0.4f);
    struct Step {
        float after, idleWeight, sprintWeight, x;
    };
    for (Step s : {Step{0.1f, 0.75f, 0.25f, 12.5f}, Step{0.1f, 0.5f, 0.5f, 15.0f}, Step{0.2f, 0.0f, 1.0f, 20.0f}}) {
        // The steps add up: the checks come 0.1, 0.2 and 0.4 s into the fade.
        w.run(s.after);
        EXPECT_NEAR(w.animation["Idle"].weight, s.idleWeight, 1e-4f);
        EXPECT_NEAR(w.animation["Sprint"].weight, s.sprintWeight, 1e-4f);
        EXPECT_NEAR(w.x(), s.x, 1e-3f);
    }
    // Reaching weight 0 at the end of a fade stops the clip, so it does not go on playing unseen.
    EXPECT_FALSE(w.animation.isPlaying("Idle"));
    EXPECT_TRUE(w.animation.isPlaying("Sprint"));
}

TEST(AnimationBlend, CrossFadeBackFromHalfwayTakesTheWholeFade) {
    AnimatedWorld w;
    w.animation.addClip(hold("A", 0.0f));
    w.animation.addClip(hold("B", 10.0f));
    w.animation.play("A");
    w.animation.crossFade("B", 0.4f);
    w.run(0.2f);
    w.animation.crossFade("A", 0.2f);  // both meet their targets after 0.2 s
    w.run(0.1f);
    EXPECT_NEAR(w.animation["A"].weight, 0.75f, 1e-4f);
    EXPECT_NEAR(w.animation["B"].weight, 0.25f, 1e-4f);
    w.run(0.1f);
    EXPECT_FALSE(w.animation.isPlaying("B"));
    EXPECT_NEAR(w.x(), 0.0f, 1e-4f);
}

TEST(AnimationBlend, PlayModeDecidesWhichLayersStop) {
    struct Case {
        PlayMode mode;
        bool otherLayerPlays;
    };
    for (Case c : {Case{PlayMode::StopSameLayer, true}, Case{PlayMode::StopAll, false}}) {
        for (bool fade : {false, true}) {
            AnimatedWorld w;
            w.animation.addClip(hold("Walk", 1.0f));
            w.animation.addClip(hold("Run", 2.0f));
            w.animation.addClip(hold("Pull", 3.0f));
            // Pull is moved to layer 1 before it plays, while Walk and Run share the default
            // layer. Starting Run therefore replaces Walk in both modes, and only the mode decides
            // about Pull.
            w.animation["Pull"].layer = 1;
            w.animation.play("Walk");
            w.animation.play("Pull");
            if (fade) {
                w.animation.crossFade("Run", 0.2f, c.mode);
            } else {
                w.animation.play("Run", c.mode);
            }
            // Half a second outlasts the 0.2 s fade, so a clip that is fading out has stopped by
            // the time of the checks.
            w.run(0.5f);
            EXPECT_FALSE(w.animation.isPlaying("Walk"));
            EXPECT_TRUE(w.animation.isPlaying("Run"));
            EXPECT_EQ(w.animation.isPlaying("Pull"), c.otherLayerPlays) << "fade " << fade;
        }
    }
}

TEST(AnimationBlend, HigherLayersTakeWeightFirstAndTheRestShowsTheRestPose) {
    AnimatedWorld w;
    w.object.transform().setLocalPosition({4, 0, 0});  // the rest pose
    w.animation.addClip(hold("Base", 10.0f));
    w.animation.addClip(hold("Kick", 20.0f));
    w.animation["Kick"].layer = 1;
    w.animation.play("Base");
    w.animation.play("Kick");
    w.animation["Kick"].weight = 0.25f;
    w.run(0.1f);
    // Kick is on the higher layer and takes its 0.25 first. Base gets the 0.75 that is left, even
    // though its own weight is larger: 5 + 7.5 = 12.5.
    EXPECT_NEAR(w.x(), 0.25f * 20.0f + 0.75f * 10.0f, 1e-4f);

    w.animation.stop("Kick");
    w.animation["Base"].weight = 0.5f;
    w.run(0.1f);
    // With half the weight unclaimed, the rest pose at x = 4 fills in: 5 + 2 = 7.
    EXPECT_NEAR(w.x(), 0.5f * 10.0f + 0.5f * 4.0f, 1e-4f);

    // Within one layer, weights above 1 in total share the pose.
    w.animation.addClip(hold("Sway", 20.0f));
    // Both clips are switched on through `enabled`, since playing one in the usual way would stop
    // the other on the same layer.
    w.animation["Base"].enabled = true;
    w.animation["Base"].weight = 1.0f;
    w.animation["Sway"].enabled = true;
    w.animation["Sway"].weight = 3.0f;
    w.run(0.1f);
    // The weights 1 and 3 add up to 4, so they become a quarter and three quarters: 2.5 + 15 =
    // 17.5.
    EXPECT_NEAR(w.x(), 0.25f * 10.0f + 0.75f * 20.0f, 1e-4f);
}

TEST(AnimationBlend, ClipsMoveChildrenByPathAndCopiesMoveTheirOwn) {
    World world;
    SceneObject& root = world.createObject("Weapon");
    SceneObject& arms = world.createObject("Arms", &root);
    SceneObject& gun = world.createObject("Gun", &arms);
    auto& animation = root.addComponent<Animation>();
    animation.addClip(slide("Recoil", 1.0f, 0.0f, -1.0f, WrapMode::ClampForever, "Arms/Gun"));
    animation.addClip(slide("Broken", 1.0f, 0.0f, 5.0f, WrapMode::Once, "Arms/Missing"));
    animation.play("Recoil");
    animation.play("Broken", PlayMode::StopSameLayer);  // stops Recoil: same layer
    // Broken moves to its own layer before Recoil is played again. The two then run side by side,
    // and the clip with the missing path gets its chance to disturb the good one.
    animation["Broken"].layer = 1;
    animation.play("Recoil");
    world.tick(0.1f);
    world.tick(0.1f);  // a missing path is reported, not fatal
    // Recoil slides from 0 to -1 in one second, so two ticks of 0.1 s bring the gun to -0.2. The
    // root stays at 0 because the clip's path names the gun alone.
    EXPECT_NEAR(gun.transform().localPosition().x, -0.2f, 1e-4f);
    EXPECT_EQ(root.transform().localPosition().x, 0.0f);

    SceneObject& copy = world.instantiate(root);
    auto* copied = copy.getComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    // Stopping the original leaves its gun where it was, at -0.2. The copy is rewound to its
    // beginning, so one tick takes its own gun to -0.1, and any mix-up between the two objects
    // would show in these numbers.
    animation.stop();
    copied->rewind();
    world.tick(0.1f);
    EXPECT_NEAR(copy.findChild("Arms/Gun")->transform().localPosition().x, -0.1f, 1e-4f);
    EXPECT_NEAR(gun.transform().localPosition().x, -0.2f, 1e-4f);  // the original stays put
}

TEST(AnimationBlend, PlayCountCountsStartsAndRestartsButNotFadesOfAPlayingClip) {
    AnimatedWorld w;
    w.animation.addClip(slide("Fire", 1.0f, 0.0f, 1.0f));
    w.animation.addClip(slide("Reload", 1.0f, 0.0f, 1.0f));
    AnimationSystem& counts = animationOf(w.world);
    const AnimationClip& fire = w.animation["Fire"].clip();

    w.animation.crossFade("Fire", 0.1f);
    // Past the 0.1 s fade but well inside the one-second clip, so Fire is still playing when it is
    // faded to again.
    w.run(0.3f);
    w.animation.crossFade("Fire", 0.1f);  // still playing, not rewound: no new start
    EXPECT_EQ(counts.playCount(fire), 1);
    w.animation.rewind("Fire");
    w.animation.crossFade("Fire", 0.1f);  // rewound: each shot counts
    w.animation.play("Reload");
    w.run(2.0f);
    w.animation.play("Fire");  // ran out and stopped: starts again
    // The three are the first fade, the fade after the rewind, and the play after Fire had
    // stopped.
    EXPECT_EQ(counts.playCount(fire), 3);
    EXPECT_EQ(animationPlayCount(w.world, "Fire"), 3);
    EXPECT_EQ(animationPlayCount(w.world, static_cast<const Object&>(fire)), 3);

    w.world.destroy(w.object);
    w.world.tick(0.1f);
    EXPECT_EQ(animationPlayCount(w.world, "Fire"), 3);  // the count outlives the object
    // A name that was never counted gives no value, which callers can tell apart from a count of
    // 0.
    EXPECT_EQ(animationPlayCount(w.world, "Unknown"), std::nullopt);
}

TEST(AnimationBlend, PlaysItsDefaultClipAutomaticallyWhenEnabled) {
    World world;
    // The batch holds back enabling until the default clip and its flag are set. The clip is then
    // playing as soon as the batch ends, before any tick.
    world.beginBatch();
    SceneObject& o = world.createObject("deer");
    auto& animation = o.addComponent<Animation>();
    animation.addClip(hold("Graze", 3.0f));
    animation.defaultClip = "Graze";
    animation.playAutomatically = true;
    world.endBatch();
    EXPECT_TRUE(animation.isPlaying("Graze"));
    world.tick(0.1f);
    EXPECT_NEAR(o.transform().localPosition().x, 3.0f, 1e-4f);
}

TEST(AnimationBlend, AMissingClipIsReportedAndHarmless) {
    AnimatedWorld w;
    EXPECT_FALSE(w.animation.play("Nope"));
    w.animation.crossFade("Nope", 0.2f);
    // Indexing a missing name must still give something that can be written to. The null state on
    // the next line shows that doing so did not add a clip.
    w.animation["Nope"].speed = 2.0f;
    EXPECT_EQ(w.animation.state("Nope"), nullptr);
    EXPECT_FALSE(w.animation.isPlaying());
    w.run(0.1f);
}

}  // namespace
}  // namespace engine
