/*
 * Synthesizes the player's sound effects in code instead of loading them from files. playerSounds
 * pairs each clip's name with a function that makes it, and the audio system takes both and
 * returns the clip pointer stored in the result.
 */
#include "content/level/player_sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

#include <functional>

namespace content {

namespace {
namespace synth = engine::synth;

// Takes a maker instead of a finished clip, which leaves running it to keepMade. Both plain
// functions such as tick and the lambdas below fit the parameter.
engine::AudioClip* keep(engine::AudioSystem& audio, const char* name,
                        const std::function<std::shared_ptr<engine::AudioClip>()>& make) {
    return audio.keepMade(name, make);
}

// A falling (entering) or rising (leaving) sweep over a soft rush of air.
std::shared_ptr<engine::AudioClip> whoosh(const char* name, float fromHz, float toHz, std::uint32_t seed) {
    synth::Tone sweep;
    sweep.seconds = 0.6f;
    sweep.startHz = fromHz;
    sweep.endHz = toHz;
    sweep.wave = synth::Wave::Triangle;
    sweep.envelope = {0.05f, 0.2f, 0.6f, 0.3f};
    sweep.gain = 0.3f;
    std::vector<float> samples = synth::render(sweep);
    synth::Noise air;
    air.seconds = 0.6f;
    // Lasts 0.6 seconds like the sweep, so the two layers cover the same span.
    air.lowpassHz = 1200.0f;
    air.envelope = {0.15f, 0.2f, 0.5f, 0.3f};
    air.gain = 0.2f;
    air.seed = seed;
    // Mixes the air into the sweep's own samples, which are then moved into the clip.
    synth::addInto(samples, synth::render(air));
    return synth::makeClip(name, std::move(samples));
}

std::shared_ptr<engine::AudioClip> tick() {
    synth::Tone ping;
    ping.seconds = 0.06f;
    ping.startHz = 2400.0f;
    ping.endHz = 1800.0f;
    ping.wave = synth::Wave::Square;
    ping.envelope = {0.001f, 0.03f, 0.2f, 0.02f};
    ping.gain = 0.25f;
    return synth::makeClip("hitMarker", synth::render(ping));
}
}  // namespace

PlayerSounds playerSounds(engine::World& world) {
    engine::AudioSystem& audio = engine::audioOf(world);
    PlayerSounds s;
    s.hitMarker = keep(audio, "hitMarker", tick);
    // Entering falls from 900 to 120 Hz and leaving rises from 140 to 1100 Hz; each passes its own
    // noise seed.
    s.enterBulletTime =
        keep(audio, "enterBulletTimeFx", [] { return whoosh("enterBulletTimeFx", 900.0f, 120.0f, 31); });
    s.exitBulletTime = keep(audio, "exitBulletTimeFx", [] { return whoosh("exitBulletTimeFx", 140.0f, 1100.0f, 32); });
    s.sightsUp = keep(audio, "sightsUpSnd", [] { return synth::click("sightsUpSnd", 1400.0f, 41); });
    s.sightsDown = keep(audio, "sightsDownSnd", [] { return synth::click("sightsDownSnd", 1000.0f, 42); });
    return s;
}

}  // namespace content
