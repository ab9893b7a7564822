#pragma once
// Moves the mixer on by unscaledDeltaTime worth of samples at the end of each
// frame without making the sound, or mixes them into a capture buffer, for tests. The fraction of a
// sample left over from each frame is carried into the next, so the audio
// clock stays in step with the frame clock however long the run.

#include "engine/audio/audio_device.h"

#include <array>
#include <vector>

namespace engine {

class Mixer;

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    std::string_view name() const override { return "null"; }
    void frameEnded(float unscaledDeltaTime) override;

    // Mixed frames are appended here (interleaved stereo) until set back to null.
    void setCapture(std::vector<float>* sink) { capture_ = sink; }

private:
    static constexpr int kBlockFrames = 512;
    Mixer& mixer_;
    double carry_ = 0.0;  // frames owed from earlier frames, below one
    std::vector<float>* capture_ = nullptr;
    std::array<float, 2 * kBlockFrames> block_{};
};

}  // namespace engine
