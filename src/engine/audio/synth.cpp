/*
 * Builds short mono sounds as float buffers and wraps them in clips. The two render overloads make
 * the raw layers, one from an oscillator with a running phase and one from seeded noise that is
 * filtered before its level curve is applied. Each preset fills in layer settings, sums the layers
 * with addInto where there are several, scales the result to a set peak and passes it to makeClip.
 * Layer gains in a preset therefore set only the balance between layers, because the final scaling
 * decides the loudness.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kMixRate);

std::size_t framesFor(float seconds) {
    // Rounds to the nearest frame, and a negative length gives none; 0.035 s at 48 kHz is 1680
    // frames.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate + 0.5f);
}

// xorshift32: tiny, fast and the same on every platform.
class NoiseSource {
public:
    // Xorshift can never leave a state of zero, so seed 0 is swapped for a fixed non-zero one.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

float waveAt(Wave wave, float phase) {  // phase in 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Triangle:
            // Starts at -1, peaks at phase 0.5 and falls back, so it meets itself without a jump
            // when the phase wraps.
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    }
    return 0.0f;
}

float onePoleFactor(float cutoffHz) {
    // The share of the gap to its input that a one-pole filter closes per sample: about 0.063 for
    // 500 Hz at 48 kHz, nearer 1 for higher cutoffs.
    return 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
}

}  // namespace

// The release fades from whatever level the note had reached at releaseAt, so letting go during
// the attack or decay causes no jump. From a held level of 0.6 with a 0.1 s release, the level
// 0.05 s later is 0.3.
float envelopeLevel(const Envelope& e, float t, float releaseAt) {
    auto held = [&e](float at) {
        if (at < 0.0f) return 0.0f;
        // The strict comparisons here and for the decay mean that a zero attack or decay is never
        // divided by.
        if (at < e.attack) return at / e.attack;
        float d = at - e.attack;
        if (d < e.decay) return 1.0f - (1.0f - e.sustain) * d / e.decay;
        return e.sustain;
    };
    if (t < releaseAt) return held(t);
    if (e.release <= 0.0f) return 0.0f;
    return std::max(0.0f, held(releaseAt) * (1.0f - (t - releaseAt) / e.release));
}

std::vector<float> render(const Tone& tone) {
    std::size_t n = framesFor(tone.seconds);
    std::vector<float> out(n);
    // Places the release so that it ends with the sound. The release must not be longer than the
    // sound: releaseAt would be negative, held would return 0 and every sample would be silent.
    float releaseAt = tone.seconds - tone.envelope.release;
    double phase = 0.0;
    // Logarithm of the frequency ratio, so equal times change the pitch by equal ratios: 140 Hz to
    // 40 Hz passes about 75 Hz halfway. If either end is not positive the pitch stays at startHz.
    float sweep = tone.startHz > 0.0f && tone.endHz > 0.0f ? std::log(tone.endHz / tone.startHz) : 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float hz = tone.startHz * std::exp(sweep * t / std::max(tone.seconds, 1e-6f));
        if (tone.vibratoHz > 0.0f) hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        out[i] = waveAt(tone.wave, static_cast<float>(phase)) * envelopeLevel(tone.envelope, t, releaseAt) * tone.gain;
        // Summing up the momentary frequency keeps the wave continuous while sweep and vibrato
        // change hz. Dropping whole cycles keeps the phase in the range waveAt expects.
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    return out;
}

std::vector<float> render(const Noise& noise) {
    std::size_t n = framesFor(noise.seconds);
    std::vector<float> out(n);
    NoiseSource source(noise.seed);
    for (float& s : out) s = source.next();
    if (noise.highpassHz > 0.0f) highPass(out, noise.highpassHz);
    if (noise.lowpassHz > 0.0f) lowPass(out, noise.lowpassHz);
    float releaseAt = noise.seconds - noise.envelope.release;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float level =
            noise.decaySeconds > 0.0f ? std::exp(-t / noise.decaySeconds) : envelopeLevel(noise.envelope, t, releaseAt);
        out[i] *= level * noise.gain;
    }
    return out;
}

void addInto(std::vector<float>& target, std::span<const float> source, float gain, std::size_t offset) {
    // New frames are zero, so a gap before offset is silent. Growing may move the buffer, so
    // source must not be a view of target.
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void lowPass(std::vector<float>& samples, float cutoffHz) {
    float a = onePoleFactor(cutoffHz);
    float y = 0.0f;
    for (float& s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void highPass(std::vector<float>& samples, float cutoffHz) {
    float a = onePoleFactor(cutoffHz);
    float low = 0.0f;
    for (float& s : samples) {
        low += a * (s - low);
        // Subtracting the low-passed signal leaves what lies above the cutoff.
        s -= low;
    }
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from, and dividing by it would fill the buffer with invalid
    // values.
    if (loudest <= 0.0f) return;
    float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

std::shared_ptr<AudioClip> makeClip(std::string name, std::vector<float> mono) {
    return AudioClip::create(std::move(name), 1, std::move(mono));
}

std::shared_ptr<AudioClip> normalizedClip(std::string name, std::vector<float> mono, float peak) {
    normalize(mono, peak);
    return makeClip(std::move(name), std::move(mono));
}

// Cuts off the fraction where framesFor rounds, so a time of 0.6 frames gives 0 here and 1 there.
std::size_t frameAt(float seconds) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * static_cast<float>(kMixRate));
}

std::shared_ptr<AudioClip> gunshot(std::string name, const GunshotStyle& style) {
    // A bright crack, a darker rumble of gases and a low thump from the muzzle blast.
    Noise crack;
    crack.seconds = std::min(style.seconds, 0.12f);
    crack.highpassHz = 600.0f;
    crack.lowpassHz = 7000.0f * style.brightness;
    crack.decaySeconds = 0.012f;
    crack.gain = 1.0f;
    crack.seed = style.seed;
    Noise rumble;
    rumble.seconds = style.seconds;
    rumble.lowpassHz = 900.0f;
    // A quarter of the length as time constant lets the rumble fall to about 0.018 of its starting
    // level by the end, so it does not stop audibly short.
    rumble.decaySeconds = style.seconds / 4.0f;
    rumble.gain = 1.6f;
    // A seed derived from the style's gives the rumble its own noise sequence, still repeatable,
    // instead of the crack's samples filtered differently.
    rumble.seed = style.seed * 2654435761u + 1u;
    Tone thump;
    thump.seconds = std::min(style.seconds, 0.25f);
    thump.startHz = 140.0f;
    thump.endHz = 40.0f;
    thump.envelope = {0.001f, 0.06f, 0.3f, 0.15f};
    thump.gain = 0.8f * style.body;

    std::vector<float> out = render(rumble);
    addInto(out, render(crack));
    addInto(out, render(thump));
    normalize(out, style.loudness);
    return makeClip(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> click(std::string name, float pitchHz, std::uint32_t seed) {
    Noise tick;
    tick.seconds = 0.012f;
    tick.highpassHz = 1500.0f;
    tick.decaySeconds = 0.002f;
    tick.gain = 1.0f;
    tick.seed = seed;
    Tone ring;
    ring.seconds = 0.03f;
    ring.startHz = pitchHz;
    ring.endHz = pitchHz * 0.8f;
    ring.envelope = {0.0005f, 0.01f, 0.2f, 0.015f};
    ring.gain = 0.4f;
    std::vector<float> out = render(ring);
    addInto(out, render(tick));
    normalize(out, 0.7f);
    return makeClip(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> footstep(std::string name, std::uint32_t seed) {
    // Heel, then toe a moment later, both muffled by the ground.
    Noise heel;
    heel.seconds = 0.09f;
    heel.lowpassHz = 500.0f;
    heel.decaySeconds = 0.025f;
    heel.gain = 1.0f;
    heel.seed = seed;
    Noise toe = heel;
    toe.seconds = 0.07f;
    toe.lowpassHz = 800.0f;
    toe.decaySeconds = 0.018f;
    toe.seed = seed * 747796405u + 2891336453u;
    std::vector<float> out = render(heel);
    // The toe starts at frame 1680 and runs 3360 frames, so addInto extends the heel's 4320 frames
    // to 5040.
    addInto(out, render(toe), 0.6f, framesFor(0.035f));
    normalize(out, 0.5f);
    return makeClip(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> pain(std::string name, float pitchHz, float seconds) {
    Tone voice;
    voice.seconds = seconds;
    voice.startHz = pitchHz * 1.25f;
    voice.endHz = pitchHz * 0.8f;
    voice.wave = Wave::Saw;
    voice.vibratoHz = 7.0f;
    voice.vibratoDepth = 0.03f;
    // The release scales with the length, so it fits any positive duration: at 0.4 s it takes 0.16
    // s and starts at 0.24 s.
    voice.envelope = {0.02f, 0.08f, 0.7f, seconds * 0.4f};
    voice.gain = 1.0f;
    std::vector<float> out = render(voice);
    // Two one-pole passes in a row cut the saw's upper harmonics more steeply than either would
    // alone. They run before normalize because filtering lowers the peak.
    lowPass(out, 1400.0f);
    lowPass(out, 2500.0f);
    normalize(out, 0.8f);
    return makeClip(std::move(name), std::move(out));
}

}  // namespace engine::synth
