// Clips kept in 16-bit frames: every value within half a step of the clip's
// own peak, loud and quiet clips alike, and the mixer, the audio system and
// WAV files treat them as the float clip they came from.

#include "engine/audio/mixer.h"
#include "engine/audio/wav_file.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Stores a varying test wave as 16-bit values scaled to the clip's own peak and compares what
// comes back with the float original. The comparison runs through direct reads, through the mixer
// with equal commands for both formats, through the audio system's kept clips and through a WAV
// round trip. Where values may differ, the limits follow from the 16-bit step, which is the peak
// divided by 32767.
std::vector<float> wave(std::size_t count, float amplitude) {
    std::vector<float> v(count);
    for (std::size_t i = 0; i < count; ++i)
        v[i] = amplitude * std::sin(static_cast<float>(i) * 0.05f) * std::cos(static_cast<float>(i) * 0.0031f);
    return v;
}

// Gives the largest magnitude among the finite values, or 0 for an empty or silent list. NaN and
// infinities are left out because they would spoil the tolerance worked out from the peak.
float peakOf(const std::vector<float>& v) {
    float p = 0.0f;
    for (float x : v)
        if (std::isfinite(x)) p = std::max(p, std::abs(x));
    return p;
}

TEST(Pcm16Clip, KeepsEveryValueWithinHalfAStepOfItsPeak) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int channels;
        std::vector<float> values;
    };
    std::vector<float> withBad = wave(600, 0.7f);
    withBad[10] = nan;
    withBad[11] = inf;
    withBad[12] = -inf;
    std::vector<float> oddTail = wave(401, 0.5f);  // a stereo clip with half a frame left over
    for (const Case& c : {Case{"full scale", 1, wave(3000, 1.0f)}, Case{"quiet", 1, wave(3000, 0.002f)},
                          Case{"over full scale", 1, wave(3000, 2.5f)}, Case{"stereo", 2, wave(3000, 0.8f)},
                          Case{"silence", 1, std::vector<float>(500, 0.0f)}, Case{"not finite", 1, withBad},
                          Case{"odd tail", 2, oddTail}}) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::create("c", c.channels, c.values, 24000, SampleFormat::Pcm16);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->format(), SampleFormat::Pcm16);
        // A 16-bit clip has an empty float view, so code that wants floats has to look at the
        // format first.
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_EQ(clip->sampleRate(), 24000);
        // Dividing first drops a partial frame: 401 values in stereo keep 401 / 2 × 2 = 400.
        std::size_t kept =
            c.values.size() / static_cast<std::size_t>(c.channels) * static_cast<std::size_t>(c.channels);
        EXPECT_EQ(clip->frameCount(), static_cast<std::int64_t>(c.values.size()) / c.channels);
        ASSERT_EQ(clip->sampleCount(), kept);
        // Half a step, and the few float roundings on the way.
        float peak = peakOf(c.values);
        // For the quiet clip half a step is about 3e-8, so a step fixed for full scale, with a
        // half of about 1.5e-5, would fail. For silence the tolerance is 0, and each value must
        // come back as exactly 0.
        float halfStep = 0.5f * peak / 32767.0f + 4.0f * std::numeric_limits<float>::epsilon() * peak;
        for (std::size_t i = 0; i < kept; ++i) {
            // Values that are not finite are stored as 0.
            float expected = std::isfinite(c.values[i]) ? c.values[i] : 0.0f;
            ASSERT_NEAR(clip->sample(i), expected, halfStep) << "value " << i;
        }
    }
}

TEST(Pcm16Clip, ConvertingKeepsNameRateAndLayoutAndIsDoneOnce) {
    EXPECT_EQ(AudioClip::toPcm16(nullptr), nullptr);
    auto floats = AudioClip::create("steps", 2, wave(800, 0.6f), 32000);
    auto compact = AudioClip::toPcm16(floats);
    ASSERT_TRUE(compact);
    EXPECT_NE(compact, floats);
    EXPECT_EQ(compact->name(), "steps");
    EXPECT_EQ(compact->channels(), 2);
    EXPECT_EQ(compact->sampleRate(), 32000);
    EXPECT_EQ(compact->frameCount(), floats->frameCount());
    EXPECT_EQ(floats->format(), SampleFormat::Float32);  // the float clip is left as it was
    // One whole step at a peak of 0.6, twice what rounding alone can cost.
    EXPECT_NEAR(compact->sample(123), floats->sample(123), 0.6f / 32767.0f);
    // The same pointer comes back, so the values are not rounded a second time.
    EXPECT_EQ(AudioClip::toPcm16(compact), compact);
}

// Builds a start for either format. Only the pointer that matches the clip's format is set, and
// the 16-bit one goes with the step that turns its integers back into levels. The pointers reach
// into the clip, which must stay alive while it is mixed.
MixCommand startOf(const AudioClip& clip, float pitch, bool loop) {
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.generation = 1;
    const ClipSamples& s = *clip.data();
    if (s.format == SampleFormat::Pcm16) {
        c.pcm16 = s.pcm16.data();
        c.pcmStep = s.pcmStep;
    } else {
        c.samples = s.interleaved.data();
    }
    c.frames = clip.frameCount();
    c.channels = static_cast<std::uint8_t>(clip.channels());
    c.params.pitch = pitch;
    c.params.loop = loop;
    // The gains differ so that channels swapped for one format would show, even with a mono clip.
    c.params.gainLeft = 0.8f;
    c.params.gainRight = 0.5f;
    return c;
}

// Plays one voice on a fresh mixer and returns its interleaved output, so two calls with equal
// settings differ by the clip alone.
std::vector<float> mixed(const AudioClip& clip, float pitch, bool loop, int frames) {
    Mixer mixer;
    mixer.submit(startOf(clip, pitch, loop));
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    // Here at counts frames, hence twice as many floats into the buffer. For 3000 frames the last
    // block holds 3000 - 2816 = 184.
    for (int at = 0; at < frames; at += 256) mixer.mix(out.data() + 2 * at, std::min(256, frames - at));
    return out;
}

TEST(Pcm16Clip, MixesAsTheFloatClipItCameFrom) {
    // Mono and stereo, slower and faster, to the end and round a loop's seam.
    struct Case {
        int channels;
        float pitch;
        bool loop;
    };
    for (Case c :
         {Case{1, 1.0f, false}, Case{1, 0.7f, true}, Case{1, 1.9f, false}, Case{2, 1.0f, true}, Case{2, 1.3f, false}}) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, pitch " << c.pitch << (c.loop ? ", loop" : ""));
        // In stereo the 2400 values are 1200 frames, so the looping case at pitch 1 crosses its
        // seam at output frames 1200 and 2400 of the 3000 mixed.
        auto floats = AudioClip::create("w", c.channels, wave(2400, 0.9f));
        auto compact = AudioClip::toPcm16(floats);
        std::vector<float> want = mixed(*floats, c.pitch, c.loop, 3000);
        std::vector<float> got = mixed(*compact, c.pitch, c.loop, 3000);
        ASSERT_EQ(got.size(), want.size());
        bool sounded = false;
        for (std::size_t i = 0; i < want.size(); ++i) {
            ASSERT_NEAR(got[i], want[i], 0.9f / 32767.0f) << "value " << i;
            sounded = sounded || got[i] != 0.0f;
        }
        // Without this, two silent outputs would match and pass.
        EXPECT_TRUE(sounded);
        // Without a loop the voice ends where the float one does.
        if (!c.loop) {
            // The tolerance above would let a faint tail through, so the last value must be
            // exactly 0 in both or in neither.
            EXPECT_EQ(got.back() == 0.0f, want.back() == 0.0f);
        }
    }
}

TEST(Pcm16Clip, TheAudioSystemKeepsMadeClipsCompactAndMakesEachOnce) {
    testing::CapturingWorld w;
    int made = 0;
    // Counts its runs: the first request calls it, and the repeated one has to be answered by name
    // without calling it again.
    auto make = [&made] {
        ++made;
        return testing::constantClip("hum", 2000, 0.5f);
    };
    AudioClip* kept = w.audio.keepMade("hum", make);
    ASSERT_NE(kept, nullptr);
    // The maker returns a float clip, so the conversion happens inside keepMade.
    EXPECT_EQ(kept->format(), SampleFormat::Pcm16);
    EXPECT_EQ(w.audio.keepMade("hum", make), kept);
    EXPECT_EQ(w.audio.findClip("hum"), kept);
    EXPECT_EQ(made, 1);
    // A maker that returns nothing gives null, and its name is not registered.
    EXPECT_EQ(w.audio.keepMade("nothing", [] { return std::shared_ptr<AudioClip>(); }), nullptr);
    EXPECT_EQ(w.audio.findClip("nothing"), nullptr);

    AudioSource& s = w.source();
    s.clip = kept;
    // With no spatial blend the level does not depend on where the source stands.
    s.spatialBlend = 0.0f;
    s.play();
    w.frames(3);
    long long first = w.firstNonZero();
    ASSERT_GE(first, 0);
    EXPECT_NEAR(w.left(static_cast<std::size_t>(first) + 100), 0.5f, 1e-4f);
    EXPECT_EQ(w.audio.playCount("hum"), 1);
}

TEST(Pcm16Clip, WritesToWavAsItSounds) {
    auto clip = AudioClip::create("tone", 1, wave(500, 0.75f), 22050, SampleFormat::Pcm16);
    // Written as floats, so the samples are not rounded again on the way, and the loop below can
    // ask for exact equality.
    WavResult back = decodeWav(encodeWav(*clip, WavEncoding::Float32), "tone.wav", "tone");
    ASSERT_TRUE(back.clip) << back.error;
    EXPECT_EQ(back.clip->sampleRate(), 22050);
    // Checked first because the loop indexes the decoded clip by the original's length.
    ASSERT_EQ(back.clip->frameCount(), clip->frameCount());
    for (std::size_t i = 0; i < clip->sampleCount(); ++i) ASSERT_EQ(back.clip->sample(i), clip->sample(i)) << i;
}

}  // namespace
}  // namespace engine
