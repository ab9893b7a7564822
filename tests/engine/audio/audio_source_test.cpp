// Sources played through the world: scheduling on the audio clock,
// one-shots, volume, pitch, the clock itself, play counts and what ends a
// sound. Every test runs headless and listens to the captured mix.

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing::CapturingWorld;
using testing::constantClip;
using testing::kFrame;
using testing::rampClip;

// Drives audio sources by ticking a world and checks the samples it mixed, 800 for each frame of
// 1/60 s. Sounds start through play, playOneShot, playScheduled or playClipAtPoint, and the
// results are read from the captured output, the source's state or the play counts. Changes to a
// source's pitch, clip or active flag are followed by frames before their effect is checked.
TEST(AudioSource, ScheduledStartLandsOnTheExactSample) {
    // With 800 samples to a frame, 2399 is the last sample of the third frame and 2400 the first
    // of the fourth, so both sides of a frame edge are covered.
    for (long long at : {2000LL, 2001LL, 2399LL, 2400LL, 5555LL}) {
        CapturingWorld w;
        AudioSource& s = w.source(constantClip("shot", 100, 0.5f));
        w.frames(2);  // 1600 samples mixed
        s.playScheduled(static_cast<double>(at) / kMixRate);
        // A scheduled source counts as playing at once, before any of its samples has sounded.
        EXPECT_TRUE(s.isPlaying());
        w.frames(10);
        EXPECT_EQ(w.firstNonZero(), at);
        EXPECT_FLOAT_EQ(w.left(static_cast<std::size_t>(at)), 0.5f);
    }
}

TEST(AudioSource, TwoSourcesScheduledAtEachOthersEndLeaveNoGap) {
    CapturingWorld w;
    const std::size_t lengthA = 1000, lengthB = 700;
    AudioSource& a = w.source(constantClip("a", lengthA, 0.25f));
    AudioSource& b = w.source(constantClip("b", lengthB, 0.5f));
    w.frames(1);
    // Like automatic fire: each frame, schedule whatever is due within the look-ahead.
    const double lookAhead = 0.1;
    double next = w.audio.dspTime() + 0.05;
    const double start = next;
    bool useA = true;
    int scheduled = 0;
    while (scheduled < 12) {
        // On the first pass a is due at +0.05 s, b at about +0.071 s and a again at about +0.085
        // s, so one source has to hold two pending starts.
        while (next < w.audio.dspTime() + lookAhead && scheduled < 12) {
            AudioSource& s = useA ? a : b;
            s.playScheduled(next);
            // Each start is the previous one plus that clip's exact length, so a start rounded to
            // the wrong sample shows up as a gap or an overlap.
            next += static_cast<double>(useA ? lengthA : lengthB) / kMixRate;
            useA = !useA;
            ++scheduled;
        }
        w.frames(1);
    }
    w.frames(20);
    auto first = static_cast<std::size_t>(std::llround(start * kMixRate));
    // Twelve sounds make six pairs of 1700 samples, 10200 in all.
    std::size_t end = first + 6 * (lengthA + lengthB);
    // Guards the reads below, since left does not check its index; the extra sample is the silent
    // one after the last sound.
    ASSERT_GE(w.sampleCount(), end + 1);
    EXPECT_EQ(w.firstNonZero(), static_cast<long long>(first));
    for (std::size_t i = first; i < end; ++i) {
        // Offsets 0 to 999 in a pair belong to a at 0.25, and 1000 to 1699 to b at 0.5.
        std::size_t into = (i - first) % (lengthA + lengthB);
        ASSERT_FLOAT_EQ(w.left(i), into < lengthA ? 0.25f : 0.5f) << "sample " << i;
    }
    EXPECT_EQ(w.left(end), 0.0f);
    EXPECT_EQ(w.audio.playCount(*a.clip), 6);
    EXPECT_EQ(w.audio.playCount(*b.clip), 6);
}

TEST(AudioSource, OneShotsPlayBesideTheClipWithoutStoppingIt) {
    CapturingWorld w;
    AudioSource& s = w.source(constantClip("music", 100, 0.25f));
    s.loop = true;
    auto& ping = w.audio.addClip(constantClip("ping", 400, 0.5f));
    s.play();
    w.frames(1);
    // The index of the next sample to be mixed, so offsets from it count from the start of the
    // one-shots.
    std::size_t at = w.sampleCount();
    s.playOneShot(&ping);
    s.playOneShot(&ping, 0.5f);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.left(at + 10), 1.0f);  // 0.25 + 0.5 + 0.25, the clip still under the one-shots
    // Past the 400 frames of the one-shots, only the looping clip is left.
    EXPECT_FLOAT_EQ(w.left(at + 500), 0.25f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.clip.get()->name(), "music");
    EXPECT_EQ(w.audio.playCount(ping), 2);
}

TEST(AudioSource, VolumeScaleMultipliesTheSourceVolume) {
    struct Case {
        float volume, scale, expected;
    };
    // 1 ÷ volume as a scale plays at the clip's own level, as the weapons do.
    for (Case c : {Case{0.5f, 0.5f, 0.2f}, Case{0.5f, 2.0f, 0.8f}, Case{1.0f, 0.0f, 0.0f}, Case{2.0f, 1.0f, 0.8f}}) {
        CapturingWorld w;
        AudioSource& s = w.source();
        s.volume = c.volume;
        auto& clip = w.audio.addClip(constantClip("fx", 400, 0.8f));
        s.playOneShot(&clip, c.scale);
        w.frames(1);
        // The clip holds 0.8, so volume 0.5 with scale 2 gives 0.8. Volume 2 with scale 1 must
        // also give 0.8 and not 1.6: the gain stops at 1.
        EXPECT_NEAR(w.left(5), c.expected, 1e-6f) << c.volume << " × " << c.scale;
        EXPECT_NEAR(w.right(5), c.expected, 1e-6f);
    }
}

TEST(AudioSource, PitchChangesSpeedAndZeroFreezesTheSound) {
    CapturingWorld w;
    const int n = 48000;
    AudioSource& s = w.source(rampClip("ramp", n));
    s.pitch = 2.0f;
    s.play();
    w.frames(1);  // 800 samples at double speed: position 1600
    // Output sample 400 reads clip position 400 × 2 = 800, and the ramp holds position / n there.
    EXPECT_NEAR(w.left(400), 800.0f / n, 1e-5f);
    EXPECT_NEAR(s.time(), 1600.0 / n, 1e-9);

    s.pitch = 0.0f;
    w.frames(30);
    EXPECT_NEAR(s.time(), 1600.0 / n, 1e-4);  // a few samples of gain ramp at most
    EXPECT_TRUE(s.isPlaying());
    // Held still, the source is silent although it counts as playing.
    EXPECT_EQ(w.left(w.sampleCount() - 1), 0.0f);

    s.pitch = 1.0f;
    w.frames(30);
    // Thirty frames at normal pitch add 0.5 s to the position that was held.
    EXPECT_NEAR(s.time(), 1600.0 / n + 0.5, 1e-4);
}

TEST(AudioSource, HeadlessAudioClockFollowsTheFrameClockWithoutDrift) {
    // A frame of 1/144 s holds about 333.3 samples, so the fraction has to be carried from tick to
    // tick. Dropping a third of a sample each time would lose some 6700 samples over the 20000
    // ticks.
    for (float dt : {1.0f / 60.0f, 1.0f / 61.0f, 1.0f / 144.0f, 0.1f}) {
        World world;
        AudioSystem& audio = audioOf(world);
        for (int i = 0; i < 20000; ++i) world.tick(dt);
        double expected = world.time().unscaledTime;
        EXPECT_NEAR(audio.dspTime(), expected, 1.0 / kMixRate) << "dt " << dt;
    }
}

TEST(AudioSource, PlayCountsEveryStartButNotAScheduledSoundThatNeverStarted) {
    CapturingWorld w;
    AudioSource& s = w.source(constantClip("bang", 200, 0.5f));
    AudioClip& bang = *s.clip;
    s.play();
    s.play();
    s.playOneShot(&bang);
    // Counted at the call, before any frame is mixed, and the second play counts although the
    // first had not ended.
    EXPECT_EQ(w.audio.playCount(bang), 3);

    // Ten frames are about 0.17 s, so this start is still pending when stop cancels it; the 70
    // frames after that run past the time it was due.
    s.playScheduled(w.audio.dspTime() + 1.0);
    w.frames(10);
    EXPECT_EQ(w.audio.playCount(bang), 3);  // not yet
    s.stop();
    w.frames(70);
    EXPECT_EQ(w.audio.playCount(bang), 3);  // never started

    s.playScheduled(w.audio.dspTime() + 0.05);
    w.frames(5);
    EXPECT_EQ(w.audio.playCount(bang), 4);

    w.audio.playClipAtPoint(bang, {0, 0, 5});
    EXPECT_EQ(w.audio.playCount("bang"), 5);
    // The cast picks the overload that takes a plain Object, which must reach the same count.
    EXPECT_EQ(audioPlayCount(w.world, static_cast<const Object&>(bang)), 5);
    EXPECT_EQ(audioPlayCount(w.world, "bang"), 5);
}

// An empty result means the name is unknown, and 0 means a known clip that has not been played.
// Being on a source or being added to the audio system makes a clip known.
TEST(AudioSource, ClipsAreFoundByNameOnlyWhenKnown) {
    World world;
    EXPECT_EQ(audioPlayCount(world, "nothing"), std::nullopt);
    auto clip = constantClip("idle", 10, 0.1f);
    world.createObject("o").addComponent<AudioSource>().clip = clip.get();
    EXPECT_EQ(audioPlayCount(world, "idle"), 0);  // on a source, never played
    audioOf(world).addClip(constantClip("kept", 10, 0.1f));
    EXPECT_EQ(audioPlayCount(world, "kept"), 0);
    EXPECT_EQ(audioPlayCount(world, "nothing"), std::nullopt);
}

TEST(AudioSource, ItsSoundEndsWhenTheClipIsChangedOrTheSourceSwitchedOff) {
    CapturingWorld w;
    auto& other = w.audio.addClip(constantClip("other", 48000, 0.5f));
    AudioSource& s = w.source(constantClip("long", 48000, 0.5f));

    s.play();
    w.frames(1);
    s.clip = &other;  // as the weapons clear a source's clip to silence it
    w.frames(2);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    w.frames(1);
    s.object().setActive(false);
    w.frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(w.left(w.sampleCount() - 1), 0.0f);

    s.play();  // an inactive source does not play
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(true);
    s.play();
    w.frames(1);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    w.frames(1);
    EXPECT_EQ(w.left(w.sampleCount() - 1), 0.0f);
    // A paused source reports that it is not playing, yet keeps its sound so that this can resume
    // it.
    s.unpause();
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSource, SoundPlaysToItsEndEvenIfItsClipDiesFirst) {
    CapturingWorld w;
    auto clip = constantClip("short-lived", 2000, 0.5f);
    AudioSource& s = w.source();
    // Assigned directly and not through addClip, so the audio system is not handed a share in the
    // clip.
    s.clip = clip.get();
    s.playOneShot(clip.get());
    clip.reset();  // the mixer still holds the frames
    w.frames(1);
    // Sample 799 lies inside the 2000 of the sound; after four frames, 3200 samples, it is over.
    EXPECT_FLOAT_EQ(w.left(799), 0.5f);
    w.frames(3);
    EXPECT_EQ(w.left(w.sampleCount() - 1), 0.0f);
}

TEST(AudioSource, ANewScheduleLetsThePlayingSoundRunUntilItStarts) {
    CapturingWorld w;
    const int n = 48000;
    AudioSource& s = w.source(rampClip("ramp", n));
    w.frames(1);
    s.play();  // sounds from sample 800
    w.frames(1);
    // Rounded to a whole sample so the checks can index both sides of the change: 1600 mixed so
    // far plus 2400 gives 4000.
    auto at = static_cast<std::size_t>(std::llround((w.audio.dspTime() + 0.05) * kMixRate));
    s.playScheduled(static_cast<double>(at) / kMixRate);
    w.frames(10);
    EXPECT_NEAR(w.left(at - 1), static_cast<float>(at - 1 - 800) / n, 1e-6f);  // the first one, still going
    EXPECT_NEAR(w.left(at + 100), 100.0f / n, 1e-6f);                          // only the new one, from its start
}

TEST(AudioSource, TimeReportsThePlayPositionAndSetsWhereToStart) {
    CapturingWorld w;
    AudioSource& s = w.source(constantClip("clip", kMixRate, 0.5f));
    // Set before play, this is the starting point, and six frames then add 0.1 s.
    s.setTime(0.75);
    s.play();
    w.frames(6);
    EXPECT_NEAR(s.time(), 0.85, 1e-6);
    // Set during play, it moves the running sound, which one frame later stands at 0.1 + 1/60 s.
    s.setTime(0.1);
    w.frames(1);
    EXPECT_NEAR(s.time(), 0.1 + kFrame, 1e-4);
    // The clip lasts one second, so sixty more frames carry it past its end.
    w.frames(60);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, ListenerHearsA3DSoundOnItsRightInTheRightChannel) {
    CapturingWorld w;
    auto& ears = w.world.createObject("camera").addComponent<AudioListener>();
    ears.transform().setEulerAngles({0, 90, 0});  // facing +X: its right is -Z
    AudioSource& s = w.source(constantClip("step", 4000, 0.5f));
    s.spatialBlend = 1.0f;
    s.transform().setPosition({0, 0, -4});
    s.play();
    w.frames(1);
    EXPECT_NEAR(w.left(100), 0.0f, 1e-6f);
    // At a distance of 4 the level drops to a quarter, and a sound directly to the right leaves
    // nothing in the left channel.
    EXPECT_NEAR(w.right(100), 0.5f / 4.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
