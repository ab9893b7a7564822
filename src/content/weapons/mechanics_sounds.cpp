/*
 * Builds the weapon handling and explosion sounds from synthesised noise and tones. Two helpers
 * render a clack and a slide as sample vectors; the recipes mix such layers, or noise of their
 * own, into one vector at chosen start times, and finish turns it into a clip. The public function
 * hands the recipes to the audio system under fixed names and returns plain pointers, which own
 * nothing.
 */
#include "content/weapons/mechanics_sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace content {

namespace {
namespace synth = engine::synth;

using synth::frameAt;

// A metal-on-metal clack: a bright noise tick over a short ringing tone.
std::vector<float> clack(float pitchHz, float seconds, std::uint32_t seed, float gain = 0.6f) {
    // Everything scales from the arguments: at 900 Hz and 0.12 s the tick's decay is 0.024 s, and
    // the tone falls from 900 to 828 Hz at half the tick's gain.
    synth::Noise tick;
    tick.seconds = seconds;
    tick.highpassHz = 1500.0f;
    tick.decaySeconds = seconds * 0.2f;
    tick.gain = gain;
    tick.seed = seed;
    std::vector<float> out = synth::render(tick);
    synth::Tone ring;
    ring.seconds = seconds;
    ring.startHz = pitchHz;
    ring.endHz = pitchHz * 0.92f;
    ring.wave = synth::Wave::Triangle;
    ring.envelope = {0.001f, seconds * 0.4f, 0.0f, 0.01f};
    ring.gain = gain * 0.5f;
    synth::addInto(out, synth::render(ring));
    return out;
}

// A slide: filtered noise that rises in level and stops on a clack.
std::vector<float> slide(float seconds, float lowpassHz, std::uint32_t seed) {
    // Only the rub is made here; the caller adds the clack and has to time it to the end of the
    // slide.
    synth::Noise rub;
    rub.seconds = seconds;
    rub.lowpassHz = lowpassHz;
    rub.highpassHz = 300.0f;
    rub.envelope = {seconds * 0.7f, 0.02f, 0.6f, seconds * 0.2f};
    rub.gain = 0.25f;
    rub.seed = seed;
    return synth::render(rub);
}

// Because the mix is brought to the given peak, gains inside a recipe set the balance of its
// layers, while peak ranks the clip against the others: 0.95 for the explosion, 0.4 for a falling
// case.
std::shared_ptr<engine::AudioClip> finish(const char* name, std::vector<float> samples, float peak = 0.8f) {
    return synth::normalizedClip(name, std::move(samples), peak);
}

// The first layer lasts only 0.12 s, so the recipe depends on addInto lengthening the vector for
// later starts. The incoming magazine slides from 0.85 s for 0.3 s, which puts the seating clack
// at its end, 1.15 s.
std::shared_ptr<engine::AudioClip> magazineReload() {
    std::vector<float> s = clack(900.0f, 0.12f, 31);                          // release catch
    synth::addInto(s, slide(0.25f, 2500.0f, 32), 1.0f, frameAt(0.08f));       // magazine out
    synth::addInto(s, slide(0.3f, 2000.0f, 33), 1.0f, frameAt(0.85f));        // new one in
    synth::addInto(s, clack(700.0f, 0.15f, 34, 0.9f), 1.0f, frameAt(1.15f));  // seated
    synth::addInto(s, clack(1200.0f, 0.1f, 35, 0.7f), 1.0f, frameAt(1.45f));  // bolt
    return finish("magazineReload", std::move(s));
}

std::shared_ptr<engine::AudioClip> shellInsert(const char* name, bool pump) {
    std::vector<float> s = slide(0.12f, 3000.0f, 41);
    synth::addInto(s, clack(520.0f, 0.12f, 42, 0.8f), 1.0f, frameAt(0.1f));
    // Each stroke overlaps its clack by a hair so that no gap is heard: back runs from 0.45 to
    // 0.63 s with the clack at 0.62, forward from 0.72 to 0.87 s with the clack at 0.86.
    if (pump) {
        synth::addInto(s, slide(0.18f, 1800.0f, 43), 1.0f, frameAt(0.45f));  // back
        synth::addInto(s, clack(400.0f, 0.14f, 44, 1.0f), 1.0f, frameAt(0.62f));
        synth::addInto(s, slide(0.15f, 1800.0f, 45), 1.0f, frameAt(0.72f));  // forward
        synth::addInto(s, clack(460.0f, 0.14f, 46, 1.0f), 1.0f, frameAt(0.86f));
    }
    return finish(name, std::move(s));
}

std::shared_ptr<engine::AudioClip> pinPull() {
    std::vector<float> s = clack(2200.0f, 0.08f, 51, 0.5f);
    synth::addInto(s, slide(0.15f, 6000.0f, 52), 0.8f, frameAt(0.05f));
    synth::addInto(s, clack(3100.0f, 0.3f, 53, 0.5f), 1.0f, frameAt(0.2f));  // the lever springs
    return finish("pinPull", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> explosion() {
    // The blast is the longest layer; the thump (0.8 s) and the crack (0.15 s) are mixed in
    // without an offset and end inside its 2.2 s.
    synth::Noise blast;
    blast.seconds = 2.2f;
    blast.lowpassHz = 900.0f;
    blast.decaySeconds = 0.45f;
    blast.gain = 1.0f;
    blast.seed = 61;
    std::vector<float> s = synth::render(blast);
    synth::Tone thump;
    thump.seconds = 0.8f;
    thump.startHz = 70.0f;
    thump.endHz = 28.0f;
    thump.envelope = {0.002f, 0.5f, 0.0f, 0.1f};
    thump.gain = 1.0f;
    synth::addInto(s, synth::render(thump));
    synth::Noise crack;
    crack.seconds = 0.15f;
    crack.highpassHz = 2000.0f;
    crack.decaySeconds = 0.03f;
    crack.gain = 0.8f;
    crack.seed = 62;
    synth::addInto(s, synth::render(crack));
    return finish("explosion", std::move(s), 0.95f);
}

std::shared_ptr<engine::AudioClip> shellDrop() {
    std::vector<float> s = clack(4200.0f, 0.09f, 71, 0.5f);
    synth::addInto(s, clack(3900.0f, 0.07f, 72, 0.3f), 1.0f, frameAt(0.11f));  // a small bounce
    return finish("shellDrop", std::move(s), 0.4f);
}

std::shared_ptr<engine::AudioClip> crateBreak() {
    synth::Noise crunch;
    crunch.seconds = 0.5f;
    crunch.lowpassHz = 2500.0f;
    crunch.decaySeconds = 0.12f;
    crunch.gain = 0.9f;
    crunch.seed = 81;
    return finish("crateBreak", synth::render(crunch));
}

// make is a plain function pointer, so a recipe with arguments has to be wrapped in a lambda that
// captures nothing.
engine::AudioClip* keep(engine::AudioSystem& audio, const char* name, std::shared_ptr<engine::AudioClip> (*make)()) {
    return audio.keepMade(name, make);
}
}  // namespace

MechanicsSounds mechanicsSounds(engine::World& world) {
    engine::AudioSystem& audio = engine::audioOf(world);
    MechanicsSounds s;
    s.magazineReload = keep(audio, "magazineReload", magazineReload);
    s.shellInsert = keep(audio, "shellInsert", [] { return shellInsert("shellInsert", false); });
    s.shellInsertPump = keep(audio, "shellInsertPump", [] { return shellInsert("shellInsertPump", true); });
    s.pinPull = keep(audio, "pinPull", pinPull);
    s.explosion = keep(audio, "explosion", explosion);
    s.shellDrop = keep(audio, "shellDrop", shellDrop);
    s.crateBreak = keep(audio, "crateBreak", crateBreak);
    return s;
}

}  // namespace content
