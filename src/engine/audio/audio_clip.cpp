/*
 * Builds clips from raw float values, kept as floats or packed into 16 bits. create checks the
 * layout, trims to whole frames and picks the storage; toPcm16 repacks an existing float clip.
 * Both fill a fresh ClipSamples before handing it to the clip, which from then on holds it as
 * const, so it can be shared with the mixer.
 */
#include "engine/audio/audio_clip.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPcmTop = 32767.0f;

// 16-bit steps of the clip's own peak; what is not finite becomes silence.
void quantize(ClipSamples& into, std::span<const float> values) {
    float peak = 0.0f;
    for (float v : values)
        if (std::isfinite(v)) peak = std::max(peak, std::abs(v));
    // With a peak of 0.5, the value 0.25 is stored as 16384 (16383.5 rounded) and reads back as
    // 16384 * 0.5 / 32767, about 0.25.
    into.pcmStep = peak / kPcmTop;
    // An all-silent clip has peak 0; a scale of 0 avoids the division and stores zeros.
    float perStep = peak > 0.0f ? kPcmTop / peak : 0.0f;
    into.pcm16.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        float v = std::isfinite(values[i]) ? values[i] * perStep : 0.0f;
        into.pcm16[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
    }
    into.format = SampleFormat::Pcm16;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int channels, std::vector<float> interleaved,
                                             int sampleRate, SampleFormat format) {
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
    // Integer division drops a partial frame: 7 stereo values make 3 frames, and the resize keeps
    // 6 values.
    samples->frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    interleaved.resize(static_cast<std::size_t>(samples->frames) * static_cast<std::size_t>(channels));
    if (format == SampleFormat::Pcm16)
        quantize(*samples, interleaved);
    else
        samples->interleaved = std::move(interleaved);
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::toPcm16(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->format() == SampleFormat::Pcm16) return clip;
    const ClipSamples& from = *clip->samples_;
    auto samples = std::make_shared<ClipSamples>();
    samples->channels = from.channels;
    samples->sampleRate = from.sampleRate;
    samples->frames = from.frames;
    quantize(*samples, from.interleaved);
    // The result is a new object with the same name; the float clip is left as it was.
    return std::make_shared<AudioClip>(Token{}, clip->name_, std::move(samples));
}

}  // namespace engine
