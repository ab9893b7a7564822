#pragma once
// Where the mixed sound goes. The SDL device pulls from the mixer on its own
// thread; the null device mixes on the main thread in step with the frame
// clock, so headless runs keep an audio clock without a sound card.

#include <string_view>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;
    // End of every frame, on the main thread.
    virtual void frameEnded(float unscaledDeltaTime) = 0;
};

}  // namespace engine
