#include "engine/audio/audio_clip.h"

#include "engine/log/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int channels, std::vector<float> interleaved,
                                             int sampleRate) {
    if (channels != 1 && channels != 2) {
        log::error("audio clip '{}': {} channels; only mono and stereo clips are supported", name, channels);
        return nullptr;
    }
    if (sampleRate <= 0) {
        log::error("audio clip '{}': sample rate {} is not positive", name, sampleRate);
        return nullptr;
    }
    auto samples = std::make_shared<ClipSamples>();
    samples->channels = channels;
    samples->sampleRate = sampleRate;
    samples->frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    interleaved.resize(static_cast<std::size_t>(samples->frames) * static_cast<std::size_t>(channels));
    samples->interleaved = std::move(interleaved);
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(samples));
}

}  // namespace engine
