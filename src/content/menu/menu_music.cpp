#include "content/menu/menu_music.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include <array>
#include <cmath>

namespace content {

namespace synth = engine::synth;

namespace {
// Nothing in the loop reaches 2.5 kHz, so it is kept at a third of the mix
// rate, a third of the memory and of the making: rendered three times faster
// and higher at the mix rate, and played back at the lower rate.
constexpr int kSlowDown = 3;
constexpr float faster(float seconds) {
    return seconds / static_cast<float>(kSlowDown);
}
constexpr float higher(float hz) {
    return hz * static_cast<float>(kSlowDown);
}
synth::Envelope faster(synth::Envelope e) {
    return {faster(e.attack), faster(e.decay), e.sustain, faster(e.release)};
}
}  // namespace

std::shared_ptr<engine::AudioClip> makeMenuMusic() {
    const float seconds = faster(kMenuMusicSeconds);
    synth::Noise wind;
    wind.seconds = seconds;
    wind.lowpassHz = higher(420.0f);
    wind.envelope = faster({2.0f, 0.1f, 1.0f, 2.0f});
    wind.gain = 0.12f;
    wind.seed = 31;
    std::vector<float> mix = synth::render(wind);

    // An open fifth on A, slowly breathing, under everything.
    for (float hz : {110.0f, 164.81f, 220.0f}) {
        synth::Tone drone;
        drone.seconds = seconds;
        drone.startHz = drone.endHz = higher(hz);
        drone.vibratoHz = higher(0.13f);
        drone.vibratoDepth = 0.004f;
        drone.envelope = faster({3.0f, 0.1f, 1.0f, 3.0f});
        drone.gain = 0.045f;
        synth::addInto(mix, synth::render(drone));
    }

    // Slow chimes on a pentatonic scale: a short phrase, then space.
    constexpr std::array<float, 10> kPhrase = {440.0f,  493.88f, 587.33f, 659.25f, 587.33f,
                                               493.88f, 440.0f,  659.25f, 739.99f, 587.33f};
    constexpr std::array<float, 10> kStart = {1.0f, 2.5f, 4.0f, 5.0f, 8.0f, 9.5f, 11.0f, 14.0f, 16.0f, 19.0f};
    const auto rate = static_cast<float>(engine::kMixRate);
    for (std::size_t i = 0; i < kPhrase.size(); ++i) {
        synth::Tone chime;
        chime.seconds = faster(3.0f);
        chime.startHz = chime.endHz = higher(kPhrase[i]);
        chime.envelope = faster({0.02f, 2.5f, 0.0f, 0.4f});
        chime.gain = 0.07f;
        synth::addInto(mix, synth::render(chime), 1.0f, static_cast<std::size_t>(faster(kStart[i]) * rate));
    }
    // The loop joins without a click: the mix is cut back to its length.
    mix.resize(static_cast<std::size_t>(seconds * rate));
    synth::normalize(mix, 0.35f);
    return engine::AudioClip::create("menuMusic", 1, std::move(mix), engine::kMixRate / kSlowDown,
                                     engine::SampleFormat::Pcm16);
}

}  // namespace content
