#pragma once
// Small helpers shared by the audio tests: clips of known content and a
// headless world whose mixed output is captured.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

inline std::shared_ptr<AudioClip> constantClip(std::string name, std::size_t frames, float value) {
    return AudioClip::create(std::move(name), 1, std::vector<float>(frames, value));
}

// Sample i holds i / frames: the value read back tells where playback was.
inline std::shared_ptr<AudioClip> rampClip(std::string name, std::size_t frames) {
    std::vector<float> v(frames);
    for (std::size_t i = 0; i < frames; ++i) v[i] = static_cast<float>(i) / static_cast<float>(frames);
    return AudioClip::create(std::move(name), 1, std::move(v));
}

constexpr float kFrame = 1.0f / 60.0f;

struct CapturingWorld {
    World world;
    AudioSystem& audio = audioOf(world);
    std::vector<float> out;  // interleaved stereo from sample 0

    CapturingWorld() { audio.captureOutput(&out); }
    ~CapturingWorld() { audio.captureOutput(nullptr); }

    AudioSource& source(std::shared_ptr<AudioClip> clip = nullptr) {
        auto& s = world.createObject("speaker").addComponent<AudioSource>();
        if (clip) s.clip = &audio.addClip(std::move(clip));
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
    float left(std::size_t sample) const { return out[2 * sample]; }
    float right(std::size_t sample) const { return out[2 * sample + 1]; }
    std::size_t sampleCount() const { return out.size() / 2; }
    long long firstNonZero(std::size_t from = 0) const {
        for (std::size_t i = from; i < sampleCount(); ++i)
            if (left(i) != 0.0f || right(i) != 0.0f) return static_cast<long long>(i);
        return -1;
    }
};

}  // namespace engine::testing
