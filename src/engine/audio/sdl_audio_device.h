#pragma once
// The sound card through SDL2: 48 kHz float stereo, mixed in SDL's audio
// thread straight from the mixer. SDL converts if the hardware wants another
// format.

#include "engine/audio/audio_device.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

class SdlAudioDevice final : public AudioDevice {
public:
    // Null, with the reason in `error`, when SDL audio or the device cannot start.
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view name() const override { return "sdl"; }
    void frameEnded(float) override {}

private:
    explicit SdlAudioDevice(std::uint32_t device) : device_(device) {}
    std::uint32_t device_;
};

}  // namespace engine
