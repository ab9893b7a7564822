// The mixer on its own: sample-exact starts, resampling by pitch, holding
// still at pitch 0, loops, stops and stale commands.

#include "engine/audio/mixer.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

using testing::constantClip;
using testing::rampClip;

// Feeds start, stop and parameter commands to a mixer with no world or source around it and checks
// the output sample by sample. A command names a slot and a generation; the mixer carries it out
// as it mixes and reports a finished voice as an event, which the rig collects. Start commands
// point straight into the clip's sample memory, so a clip has to outlive the mixing. The default
// start sample of -1 stands for starting without a set time.
MixCommand startOf(const AudioClip& clip, int slot, std::uint32_t generation, std::int64_t atSample = -1,
                   float pitch = 1.0f, bool loop = false) {
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = generation;
    c.samples = clip.samples().data();
    c.frames = clip.frameCount();
    c.channels = static_cast<std::uint8_t>(clip.channels());
    c.rateRatio = 1.0;
    c.atSample = atSample;
    c.params.pitch = pitch;
    c.params.loop = loop;
    return c;
}

// Builds a command for a voice that was started earlier. The generation has to be the one given at
// that start, or the mixer passes the command over.
MixCommand commandOf(MixCommand::Kind kind, int slot, std::uint32_t generation) {
    MixCommand c;
    c.kind = kind;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = generation;
    return c;
}

// Keeps a mixer together with all the left-channel output it has produced, so an index into out is
// also the mixer's sample number until a test clears it.
struct MixerRig {
    std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
    std::vector<float> out;

    // Mixes in blocks of `block` frames, appending the left channel.
    void run(int frames, int block = 512) {
        // Two floats a frame, since the mixer writes interleaved stereo; the left value of frame i
        // sits at 2 × i.
        std::vector<float> buffer(2 * static_cast<std::size_t>(block));
        while (frames > 0) {
            // The last block may be shorter: 1200 frames in blocks of 128 end with one of 48.
            int n = std::min(frames, block);
            mixer->mix(buffer.data(), n);
            for (int i = 0; i < n; ++i) out.push_back(buffer[2 * static_cast<std::size_t>(i)]);
            frames -= n;
        }
    }
    // Empties the mixer's event queue while looking for the slot. Events for other slots are
    // dropped, and a second call gives false unless the slot has ended again in between.
    bool ended(int slot) {
        MixEvent e;
        bool found = false;
        while (mixer->nextEvent(e))
            if (e.kind == MixEvent::Kind::Ended && e.slot == slot) found = true;
        return found;
    }
};

TEST(Mixer, ScheduledStartSoundsFromExactlyItsSample) {
    auto clip = constantClip("c", 2000, 0.5f);
    // Inside a block, on block edges, and one already in the past when it arrives.
    struct Case {
        std::int64_t at;
        int mixedBefore;
        long long expected;
    };
    for (Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{511, 0, 511}, Case{512, 0, 512}, Case{1000, 0, 1000},
                   Case{700, 512, 700}, Case{100, 512, 512}}) {
        MixerRig rig;
        // With 0 nothing is mixed, and the start arrives before the first block. After 512 samples
        // a start at 700 is still ahead, while one at 100 is late and sounds on 512, the next
        // sample due.
        rig.run(c.mixedBefore);
        rig.mixer->submit(startOf(*clip, 3, 1, c.at));
        rig.run(4096);
        long long first = -1;
        for (std::size_t i = 0; i < rig.out.size() && first < 0; ++i)
            if (rig.out[i] != 0.0f) first = static_cast<long long>(i);
        EXPECT_EQ(first, c.expected) << "scheduled at " << c.at;
        EXPECT_FLOAT_EQ(rig.out[static_cast<std::size_t>(first)], 0.5f);
    }
}

TEST(Mixer, PitchResamplesTheClip) {
    const int n = 1000;
    auto clip = rampClip("ramp", n);
    for (float pitch : {0.5f, 1.0f, 2.0f, 3.0f}) {
        MixerRig rig;
        rig.mixer->submit(startOf(*clip, 0, 1, -1, pitch));
        // Long enough for the slowest case: at pitch 0.5 the 1000 clip frames last 2000 output
        // frames.
        rig.run(3 * n, 256);
        // Output frame k reads clip position k × pitch, interpolated between samples.
        for (int k : {1, 7, 150, 333}) {
            float position = static_cast<float>(k) * pitch;
            // Positions from the last sample on have no following sample to blend with: at pitch
            // 3, frame 333 reads 999 and is skipped.
            if (position >= n - 1) continue;
            EXPECT_NEAR(rig.out[static_cast<std::size_t>(k)], position / n, 1e-5f)
                << "pitch " << pitch << " frame " << k;
        }
        // At pitch 3 the clip lasts 1000 / 3, rounded up to 334 frames, so output 334 must be
        // silent while 332 still sounds.
        int sounding = static_cast<int>(std::ceil(n / pitch));
        EXPECT_EQ(rig.out[static_cast<std::size_t>(sounding)], 0.0f) << "pitch " << pitch;
        EXPECT_NE(rig.out[static_cast<std::size_t>(sounding - 2)], 0.0f) << "pitch " << pitch;
        EXPECT_TRUE(rig.ended(0));
    }
}

TEST(Mixer, PitchZeroHoldsTheVoiceStillAndSilent) {
    const int n = 1000;
    auto clip = rampClip("ramp", n);
    MixerRig rig;
    rig.mixer->submit(startOf(*clip, 0, 1));
    rig.run(100);
    MixCommand hold = commandOf(MixCommand::Kind::SetParams, 0, 1);
    hold.params.pitch = 0.0f;
    rig.mixer->submit(hold);
    rig.run(5000);
    // Silence begins with sample 100 itself, with no tail from the held voice.
    for (std::size_t i = 100; i < rig.out.size(); ++i) ASSERT_EQ(rig.out[i], 0.0f) << i;
    // The first 100 samples moved the position to 100, and the 5000 held ones add nothing.
    EXPECT_DOUBLE_EQ(rig.mixer->voicePosition(0), 100.0);
    EXPECT_FALSE(rig.ended(0));

    MixCommand go = hold;
    go.params.pitch = 1.0f;
    rig.mixer->submit(go);
    // Cleared so that index 0 is the first sample after the hold, which must continue at position
    // 100 and not at the clip's start.
    rig.out.clear();
    rig.run(10);
    EXPECT_NEAR(rig.out[0], 100.0f / n, 1e-6f);
    EXPECT_NEAR(rig.out[9], 109.0f / n, 1e-6f);
}

TEST(Mixer, LoopingClipWrapsWithoutAGap) {
    const int n = 300;
    auto clip = rampClip("ramp", n);
    MixerRig rig;
    rig.mixer->submit(startOf(*clip, 0, 1, -1, 1.0f, true));
    // Blocks of 128 do not divide the 300 frames of the clip, so the seam falls inside a block.
    rig.run(4 * n, 128);
    // Frame 300 must read 0 again. The tolerance is far below the ramp's step of 1/300, so one
    // repeated or skipped sample fails.
    for (int k = 0; k < 4 * n; ++k)
        ASSERT_NEAR(rig.out[static_cast<std::size_t>(k)], static_cast<float>(k % n) / n, 1e-6f) << k;
    EXPECT_FALSE(rig.ended(0));
}

TEST(Mixer, StopFadesOutWithinAFewSamplesAndFreesTheSlot) {
    auto clip = constantClip("c", 48000, 0.5f);
    MixerRig rig;
    rig.mixer->submit(startOf(*clip, 0, 1));
    rig.run(256);
    rig.mixer->submit(commandOf(MixCommand::Kind::Stop, 0, 1));
    rig.run(256);
    // The fade starts with the block after the stop: its first sample is still close to 0.5, and
    // 64 samples later the output is exactly 0.
    EXPECT_GT(rig.out[256], 0.4f);  // faded, not cut: no click
    EXPECT_EQ(rig.out[256 + 64], 0.0f);
    EXPECT_TRUE(rig.ended(0));
}

TEST(Mixer, CommandsForAnEarlierUseOfASlotAreIgnored) {
    auto clip = constantClip("c", 48000, 0.5f);
    MixerRig rig;
    rig.mixer->submit(startOf(*clip, 5, 1));
    // Both commands are waiting before anything is mixed, so the voice starts and fades out within
    // the 128 samples below.
    rig.mixer->submit(commandOf(MixCommand::Kind::Stop, 5, 1));
    rig.run(128);
    ASSERT_TRUE(rig.ended(5));
    // Generation 2 marks a new use of slot 5, so the stop below, which carries 1, must not touch
    // it.
    rig.mixer->submit(startOf(*clip, 5, 2));
    rig.mixer->submit(commandOf(MixCommand::Kind::Stop, 5, 1));  // late, for the first use
    rig.run(512);
    EXPECT_FLOAT_EQ(rig.out.back(), 0.5f);
    // The check above already took out the first end, so an event here could only come from the
    // second use.
    EXPECT_FALSE(rig.ended(5));
}

TEST(Mixer, StereoClipKeepsItsChannels) {
    auto clip = AudioClip::create("st", 2, {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f});
    auto mixer = std::make_unique<Mixer>();
    mixer->submit(startOf(*clip, 0, 1));
    // The mixer counts in frames and not in floats: 4 stereo frames fill these 8 values and raise
    // samplesMixed by 4.
    std::vector<float> buffer(8);
    mixer->mix(buffer.data(), 4);
    EXPECT_FLOAT_EQ(buffer[0], 0.25f);
    EXPECT_FLOAT_EQ(buffer[1], -0.5f);
    EXPECT_FLOAT_EQ(buffer[6], 0.25f);
    EXPECT_FLOAT_EQ(buffer[7], -0.5f);
    EXPECT_EQ(mixer->samplesMixed(), 4);
}

}  // namespace
}  // namespace engine
