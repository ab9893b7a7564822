#include "content/sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

#include <functional>

namespace content {

namespace {
namespace synth = engine::synth;

engine::AudioClip* clip(engine::AudioSystem& audio, const char* name,
                        const std::function<std::shared_ptr<engine::AudioClip>()>& make) {
    if (engine::AudioClip* kept = audio.findClip(name)) return kept;
    std::shared_ptr<engine::AudioClip> made = make();
    return made ? &audio.addClip(std::move(made)) : nullptr;
}

// A quiet bed of wind with a slow drone: something to start and stop.
std::shared_ptr<engine::AudioClip> ambience(const char* name, float droneHz, std::uint32_t seed) {
    synth::Noise wind;
    wind.seconds = 6.0f;
    wind.lowpassHz = 500.0f;
    wind.envelope = {0.5f, 0.1f, 1.0f, 0.5f};
    wind.gain = 0.15f;
    wind.seed = seed;
    std::vector<float> bed = synth::render(wind);
    synth::Tone drone;
    drone.seconds = 6.0f;
    drone.startHz = drone.endHz = droneHz;
    drone.vibratoHz = 0.2f;
    drone.vibratoDepth = 0.01f;
    drone.envelope = {1.0f, 0.1f, 1.0f, 1.0f};
    drone.gain = 0.08f;
    synth::addInto(bed, synth::render(drone));
    return synth::makeClip(name, std::move(bed));
}
}  // namespace

GameSounds gameSounds(engine::World& world) {
    engine::AudioSystem& audio = engine::audioOf(world);
    GameSounds s;
    s.click = clip(audio, "click", [] { return synth::click("click"); });
    s.menuMusic = clip(audio, "menuMusic", [] { return ambience("menuMusic", 110.0f, 21); });
    s.levelMusic = clip(audio, "levelMusic", [] { return ambience("levelMusic", 82.0f, 22); });
    s.painLittle = clip(audio, "painLittle", [] { return synth::pain("painLittle", 260.0f, 0.3f); });
    s.painBig = clip(audio, "painBig", [] { return synth::pain("painBig", 180.0f, 0.6f); });
    s.painDrown = clip(audio, "painDrown", [] { return synth::pain("painDrown", 140.0f, 0.5f); });
    s.die = clip(audio, "die", [] { return synth::pain("die", 120.0f, 1.0f); });
    s.dieDrown = clip(audio, "dieDrown", [] { return synth::pain("dieDrown", 95.0f, 1.2f); });
    s.block = clip(audio, "blockSound", [] { return synth::click("blockSound", 900.0f, 5); });
    return s;
}

}  // namespace content
