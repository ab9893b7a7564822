#pragma once
// A sound in memory: PCM frames, mono or stereo. Clips are made by code
// (see synth.h) or read from WAV files (see wav_file.h); sources refer to them
// with Ref<AudioClip>, whoever made them keeps them alive with a shared_ptr.
//
// Frames are float, or 16-bit steps of the clip's own peak (toPcm16): half
// the memory and, with the step fitted to the peak, still 96 dB of range
// under the loudest sample. The mixer reads both.

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMixRate = 48000;  // the mixer's rate, and the rate clips made in code use

enum class SampleFormat : std::uint8_t { Float32, Pcm16 };

// The frames themselves, shared with the mixer so a clip that dies while it
// is still sounding stays readable until the mixer lets go of it.
struct ClipSamples {
    std::vector<float> interleaved;   // Float32: channels values per frame
    std::vector<std::int16_t> pcm16;  // Pcm16: the same layout, in steps of pcmStep
    float pcmStep = 0.0f;
    SampleFormat format = SampleFormat::Float32;
    int channels = 1;
    int sampleRate = kMixRate;
    std::int64_t frames = 0;

    float at(std::size_t i) const {
        return format == SampleFormat::Pcm16 ? static_cast<float>(pcm16[i]) * pcmStep : interleaved[i];
    }
    std::size_t valueCount() const { return format == SampleFormat::Pcm16 ? pcm16.size() : interleaved.size(); }
};

class AudioClip final : public Object {
public:
    // Null when the channel count is not 1 or 2 or the rate is not positive.
    // A trailing partial frame is dropped.
    static std::shared_ptr<AudioClip> create(std::string name, int channels, std::vector<float> interleaved,
                                             int sampleRate = kMixRate, SampleFormat format = SampleFormat::Float32);
    // The same sound in 16-bit frames (the clip itself when it already is; null for null).
    static std::shared_ptr<AudioClip> toPcm16(std::shared_ptr<AudioClip> clip);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    std::string displayName() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const { return samples_->channels; }
    int sampleRate() const { return samples_->sampleRate; }
    SampleFormat format() const { return samples_->format; }
    std::int64_t frameCount() const { return samples_->frames; }
    double length() const { return static_cast<double>(samples_->frames) / samples_->sampleRate; }
    // Interleaved value i (frame i / channels), whatever the format.
    float sample(std::size_t i) const { return samples_->at(i); }
    std::size_t sampleCount() const { return samples_->valueCount(); }
    // The float frames; empty for a Pcm16 clip (read it with sample()).
    std::span<const float> samples() const { return samples_->interleaved; }
    const std::shared_ptr<const ClipSamples>& data() const { return samples_; }

private:
    struct Token {};

public:
    AudioClip(Token, std::string name, std::shared_ptr<const ClipSamples> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

private:
    std::string name_;
    std::shared_ptr<const ClipSamples> samples_;
};

}  // namespace engine
