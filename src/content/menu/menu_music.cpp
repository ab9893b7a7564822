#include "content/menu/menu_music.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include <array>
#include <cmath>

namespace content {

namespace synth = engine::synth;

std::shared_ptr<engine::AudioClip> makeMenuMusic() {
    const float seconds = kMenuMusicSeconds;
    synth::Noise wind;
    wind.seconds = seconds;
    wind.lowpassHz = 420.0f;
    wind.envelope = {2.0f, 0.1f, 1.0f, 2.0f};
    wind.gain = 0.12f;
    wind.seed = 31;
    std::vector<float> mix = synth::render(wind);

    // An open fifth on A, slowly breathing, under everything.
    for (float hz : {110.0f, 164.81f, 220.0f}) {
        synth::Tone drone;
        drone.seconds = seconds;
        drone.startHz = drone.endHz = hz;
        drone.vibratoHz = 0.13f;
        drone.vibratoDepth = 0.004f;
        drone.envelope = {3.0f, 0.1f, 1.0f, 3.0f};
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
        chime.seconds = 3.0f;
        chime.startHz = chime.endHz = kPhrase[i];
        chime.envelope = {0.02f, 2.5f, 0.0f, 0.4f};
        chime.gain = 0.07f;
        synth::addInto(mix, synth::render(chime), 1.0f, static_cast<std::size_t>(kStart[i] * rate));
    }
    // The loop joins without a click: the mix is cut back to its length.
    mix.resize(static_cast<std::size_t>(seconds * rate));
    synth::normalize(mix, 0.35f);
    return synth::makeClip("menuMusic", std::move(mix));
}

}  // namespace content
