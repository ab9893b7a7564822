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
        mixer_.mix(block_.data(), n);
        if (capture_) capture_->insert(capture_->end(), block_.begin(), block_.begin() + 2 * n);
        frames -= n;
    }
}

}  // namespace engine
