#include "engine/audio/null_audio_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioDevice::frameEnded(float unscaledDeltaTime) {
    double wanted = carry_ + std::max(0.0, static_cast<double>(unscaledDeltaTime)) * kMixRate;
    double whole = std::floor(wanted);
    carry_ = wanted - whole;
    auto frames = static_cast<long long>(whole);
    while (frames > 0) {
        int n = static_cast<int>(std::min<long long>(frames, kBlockFrames));
        // Nobody hears this device: unless a test captures the sound, the
        // voices and the clock only move on.
        if (capture_) {
            mixer_.mix(block_.data(), n);
            capture_->insert(capture_->end(), block_.begin(), block_.begin() + 2 * n);
        } else {
            mixer_.advance(n);
        }
        frames -= n;
    }
}

}  // namespace engine
