// Gains of a voice from its source settings and the listener.

#include "engine/audio/spatial_mix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(SpatialMix, PanKeepsTheCentreFullAndLowersTheFarSide) {
    struct Case {
        float pan, left, right;
    };
    // The expected gains on the far side at pan 0, 0.5 and 1 are 1, about 0.707 and 0, which lie
    // on cos(pan × π/2). The near side stays at 1, and pan 3 must give the same gains as pan 1.
    const float half = std::cos(3.14159265f / 4.0f);
    for (Case c : {Case{0.0f, 1.0f, 1.0f}, Case{1.0f, 0.0f, 1.0f}, Case{-1.0f, 1.0f, 0.0f}, Case{0.5f, half, 1.0f},
                   Case{-0.5f, 1.0f, half}, Case{3.0f, 0.0f, 1.0f}}) {
        // No case expects -1, so a gain that panGains() leaves unwritten fails the checks.
        float l = -1, r = -1;
        panGains(c.pan, l, r);
        EXPECT_NEAR(l, c.left, 1e-6f) << "pan " << c.pan;
        EXPECT_NEAR(r, c.right, 1e-6f) << "pan " << c.pan;
    }
}

TEST(SpatialMix, DistanceRollsOffBetweenMinAndMaxDistance) {
    struct Case {
        float distance, gain;
    };
    // Beyond the minimum the gain is minimum / distance: 2 / 4 = 0.5 and 2 / 20 = 0.1. At 400 it
    // holds the value reached at the maximum instead of fading to zero.
    for (Case c : {Case{0.0f, 1.0f}, Case{2.0f, 1.0f}, Case{4.0f, 0.5f}, Case{20.0f, 0.1f}, Case{400.0f, 0.1f}}) {
        EXPECT_NEAR(distanceGain(c.distance, 2.0f, 20.0f), c.gain, 1e-6f) << "distance " << c.distance;
    }
}

TEST(SpatialMix, SpatialBlendMixesTheFlatAndPlacedSound) {
    ListenerPose listener{{0, 0, 0}, {1, 0, 0}};
    VoiceSettings s;
    s.volume = 0.8f;
    s.position = {-10, 0, 0};  // far left, rolloff 1/10
    struct Case {
        float blend, left, right;
    };
    // Gain 0.8 × (1 + (0.1 − 1) × blend); pan from 0 towards −1 by blend.
    for (Case c : {Case{0.0f, 0.8f, 0.8f}, Case{1.0f, 0.08f, 0.0f},
                   Case{0.5f, 0.8f * 0.55f, 0.8f * 0.55f * std::cos(3.14159265f / 4.0f)}}) {
        // At blend 0.5 the left gain is 0.8 × 0.55 = 0.44, and the right is that times 0.707,
        // about 0.311.
        s.spatialBlend = c.blend;
        VoiceParams p = voiceParams(s, &listener);
        EXPECT_NEAR(p.gainLeft, c.left, 1e-6f) << "blend " << c.blend;
        EXPECT_NEAR(p.gainRight, c.right, 1e-6f) << "blend " << c.blend;
    }
    s.spatialBlend = 1.0f;
    VoiceParams flat = voiceParams(s, nullptr);  // no listener: heard flat
    EXPECT_FLOAT_EQ(flat.gainLeft, 0.8f);
    EXPECT_FLOAT_EQ(flat.gainRight, 0.8f);
}

TEST(SpatialMix, MuteSilencesAndBadPitchHolds) {
    VoiceSettings s;
    s.mute = true;
    s.pitch = -2.0f;
    VoiceParams p = voiceParams(s, nullptr);
    EXPECT_EQ(p.gainLeft, 0.0f);
    EXPECT_EQ(p.gainRight, 0.0f);
    EXPECT_EQ(p.pitch, 0.0f);
    // NaN fails every ordered comparison, so a simple "below zero" test would let it through.
    s.pitch = std::nanf("");
    EXPECT_EQ(voiceParams(s, nullptr).pitch, 0.0f);
}

}  // namespace
}  // namespace engine
