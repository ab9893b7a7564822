#pragma once
// A sound in memory: float PCM frames, mono or stereo. Clips are made by code
// (see synth.h) or read from WAV files (see wav_file.h); sources refer to them
// with Ref<AudioClip>, whoever made them keeps them alive with a shared_ptr.

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMixRate = 48000;  // the mixer's rate, and the rate clips made in code use

// The frames themselves, shared with the mixer so a clip that dies while it
// is still sounding stays readable until the mixer lets go of it.
struct ClipSamples {
    std::vector<float> interleaved;  // channels values per frame
    int channels = 1;
    int sampleRate = kMixRate;
    std::int64_t frames = 0;
};

class AudioClip final : public Object {
public:
    // Null when the channel count is not 1 or 2 or the rate is not positive.
    // A trailing partial frame is dropped.
    static std::shared_ptr<AudioClip> create(std::string name, int channels, std::vector<float> interleaved,
                                             int sampleRate = kMixRate);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    std::string displayName() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const { return samples_->channels; }
    int sampleRate() const { return samples_->sampleRate; }
    std::int64_t frameCount() const { return samples_->frames; }
    double length() const { return static_cast<double>(samples_->frames) / samples_->sampleRate; }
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
