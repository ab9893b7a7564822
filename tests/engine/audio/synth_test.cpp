// The sound helpers: the same parameters always make the same sound, and
// the presets are real, bounded sounds.

#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float peak(std::span<const float> s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(Synth, SameParametersMakeTheSameSoundAndSeedsDiffer) {
    synth::Noise noise;
    noise.seconds = 0.05f;
    noise.lowpassHz = 3000.0f;
    EXPECT_EQ(synth::render(noise), synth::render(noise));
    auto a = synth::gunshot("a");
    auto b = synth::gunshot("b");
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin(), b->samples().end()));
    synth::GunshotStyle other;
    other.seed = 8;
    auto c = synth::gunshot("c", other);
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().end(), c->samples().begin(), c->samples().end()));
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    synth::Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, level;
    };
    // Let go at 1 s.
    for (Case c : {Case{0.0f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.2f, 0.75f}, Case{0.5f, 0.5f},
                   Case{1.0f, 0.5f}, Case{1.2f, 0.25f}, Case{1.4f, 0.0f}, Case{3.0f, 0.0f}}) {
        EXPECT_NEAR(synth::envelopeLevel(e, c.t, 1.0f), c.level, 1e-5f) << "t " << c.t;
    }
    // Let go during the attack: the release starts from where the level was.
    EXPECT_NEAR(synth::envelopeLevel(e, 0.25f, 0.05f), 0.25f, 1e-5f);
}

TEST(Synth, ToneSweepsItsPitch) {
    synth::Tone tone;
    tone.seconds = 1.0f;
    tone.startHz = 100.0f;
    tone.endHz = 400.0f;
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    auto s = synth::render(tone);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kMixRate));
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
        return n;
    };
    // 100 Hz → 400 Hz exponentially: 10.7 cycles in the first tenth of a second, 37.4 in the last.
    EXPECT_NEAR(crossings(0, 4800), 21, 1);
    EXPECT_NEAR(crossings(43200, 48000), 75, 1);
}

TEST(Synth, PresetsAreAudibleAndWithinFullScale) {
    for (const auto& clip :
         {synth::gunshot("shot"), synth::click("click"), synth::footstep("step"), synth::pain("ouch")}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->frameCount(), 100) << clip->name();
        float p = peak(clip->samples());
        EXPECT_GT(p, 0.3f) << clip->name();
        EXPECT_LE(p, 1.0f) << clip->name();
        EXPECT_LT(std::abs(clip->samples().back()), 0.05f) << clip->name() << " ends in silence";
    }
}

}  // namespace
}  // namespace engine
