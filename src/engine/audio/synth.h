#pragma once
// Small synthesis helpers so the game's sounds are made in code rather than
// recorded: tones with pitch sweeps, noise bursts, envelopes, filters, and a
// few presets (gunshot, click, footstep, pain). All output is mono at
// kMixRate and the same for the same parameters: noise comes from each
// call's own seed.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle };

// Attack, decay and release in seconds; sustain as a level 0..1.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.1f;
};
// Level at time `t` of a note that is let go at `releaseAt` seconds.
float envelopeLevel(const Envelope& envelope, float t, float releaseAt);

struct Tone {
    float seconds = 0.2f;
    float startHz = 440.0f;
    float endHz = 440.0f;  // exponential sweep from startHz
    Wave wave = Wave::Sine;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    Envelope envelope;
    float gain = 0.5f;
};

struct Noise {
    float seconds = 0.1f;
    float lowpassHz = 0.0f;     // 0: no low-pass
    float highpassHz = 0.0f;    // 0: no high-pass
    float decaySeconds = 0.0f;  // > 0: exponential decay with this time constant instead of the envelope
    Envelope envelope;
    float gain = 0.5f;
    std::uint32_t seed = 1;
};

std::vector<float> render(const Tone& tone);
std::vector<float> render(const Noise& noise);

// Adds `source` × gain into `target` from frame `offset` on, growing it as needed.
void addInto(std::vector<float>& target, std::span<const float> source, float gain = 1.0f, std::size_t offset = 0);
void lowPass(std::vector<float>& samples, float cutoffHz);
void highPass(std::vector<float>& samples, float cutoffHz);
// Scales so the loudest sample is `peak` (silence stays silence).
void normalize(std::vector<float>& samples, float peak);
std::shared_ptr<AudioClip> makeClip(std::string name, std::vector<float> mono);
// The mono clip of `mono` scaled so its loudest sample is `peak`.
std::shared_ptr<AudioClip> normalizedClip(std::string name, std::vector<float> mono, float peak);
// The sample frame `seconds` into a sound at the mixer's rate (0 before the start).
std::size_t frameAt(float seconds);

struct GunshotStyle {
    float seconds = 0.45f;
    float brightness = 1.0f;  // crack filter; higher is sharper
    float body = 1.0f;        // low thump
    float loudness = 0.9f;    // peak level
    std::uint32_t seed = 7;
};
std::shared_ptr<AudioClip> gunshot(std::string name, const GunshotStyle& style = {});
// A short mechanical click: buttons, dry fire, fire-mode switch.
std::shared_ptr<AudioClip> click(std::string name, float pitchHz = 2500.0f, std::uint32_t seed = 3);
std::shared_ptr<AudioClip> footstep(std::string name, std::uint32_t seed = 11);
std::shared_ptr<AudioClip> pain(std::string name, float pitchHz = 220.0f, float seconds = 0.4f);

}  // namespace engine::synth
