/*
 * Synthesises the weapon and impact sounds from filtered noise and sliding tones. Each maker
 * renders layers as float samples, mixes them with addInto() and turns the sum into a named clip
 * at a set level. weaponSounds() passes name and maker to the world's audio system through keep()
 * and returns plain pointers, so the clips belong to that system and must not be freed by the
 * caller. Every noise layer has a fixed seed of its own, which keeps a sound repeatable and its
 * layers different.
 */
#include "content/weapons/weapon_sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

#include <memory>
#include <vector>

namespace content {

namespace {
namespace synth = engine::synth;

using synth::frameAt;

// `lowHz` is the low-pass cutoff and `highHz` the high-pass cutoff, so the larger number comes
// first: 7000 and 900 keep the band from 900 to 7000 Hz. Swapping them would leave almost nothing.
std::vector<float> noise(float seconds, float lowHz, float highHz, float decay, float gain, std::uint32_t seed) {
    synth::Noise n;
    n.seconds = seconds;
    n.lowpassHz = lowHz;
    n.highpassHz = highHz;
    n.decaySeconds = decay;
    n.gain = gain;
    n.seed = seed;
    return synth::render(n);
}

// A tone sliding from one pitch to another, downward in every use here. Only the envelope's second
// value follows the length, 0.072 for a thump of 0.12 seconds; the others are fixed.
std::vector<float> thump(float seconds, float fromHz, float toHz, float gain) {
    synth::Tone t;
    t.seconds = seconds;
    t.startHz = fromHz;
    t.endHz = toHz;
    t.envelope = {0.001f, seconds * 0.6f, 0.0f, 0.02f};
    t.gain = gain;
    return synth::render(t);
}

// A short sharp crack over a small body: the pistol.
std::shared_ptr<engine::AudioClip> pistolCrack() {
    std::vector<float> s = noise(0.32f, 7000.0f, 900.0f, 0.045f, 1.0f, 101);
    synth::addInto(s, thump(0.12f, 220.0f, 90.0f, 0.6f));
    // The last argument sets the level of the finished mix, so the gains of the layers above
    // matter only relative to one another. To make a gun louder or quieter as a whole, change this
    // number.
    return synth::normalizedClip("M1911Fire", std::move(s), 0.9f);
}

// A wide low boom with a long tail: the shotgun.
std::shared_ptr<engine::AudioClip> shotgunBoom() {
    std::vector<float> s = noise(0.8f, 1800.0f, 60.0f, 0.16f, 1.0f, 102);
    synth::addInto(s, thump(0.35f, 110.0f, 38.0f, 1.0f));
    // A brief layer at 1500 to 5000 Hz, mixed in at the start, gives the boom an edge that its
    // main noise, cut at 1800 Hz, lacks.
    synth::addInto(s, noise(0.08f, 5000.0f, 1500.0f, 0.02f, 0.5f, 103));
    return synth::normalizedClip("ShotgunFire", std::move(s), 0.95f);
}

// A quick dry pop that stacks into a rattle at its fire rate: the SMG.
std::shared_ptr<engine::AudioClip> smgRattle() {
    std::vector<float> s = noise(0.14f, 5000.0f, 700.0f, 0.025f, 1.0f, 104);
    synth::addInto(s, thump(0.05f, 300.0f, 160.0f, 0.5f));
    synth::addInto(s, noise(0.04f, 9000.0f, 3000.0f, 0.006f, 0.4f, 105), 1.0f, frameAt(0.02f));  // the bolt
    return synth::normalizedClip("MP5Fire", std::move(s), 0.8f);
}

// A heavy bark with a mid body: the AK47.
std::shared_ptr<engine::AudioClip> akCrack() {
    std::vector<float> s = noise(0.45f, 4200.0f, 300.0f, 0.07f, 1.0f, 106);
    synth::addInto(s, thump(0.16f, 160.0f, 60.0f, 0.8f));
    return synth::normalizedClip("AK47Fire", std::move(s), 0.92f);
}

// A higher, snappier crack: the M4.
std::shared_ptr<engine::AudioClip> m4Crack() {
    // Set apart from the AK47 by a higher band, 1200 to 9000 Hz against 300 to 4200, a faster
    // decay and a lighter thump; keep those gaps if either is retuned.
    std::vector<float> s = noise(0.36f, 9000.0f, 1200.0f, 0.05f, 1.0f, 107);
    synth::addInto(s, thump(0.1f, 260.0f, 120.0f, 0.5f));
    return synth::normalizedClip("M4Fire", std::move(s), 0.9f);
}

// The heaviest report, then its echo off the hills.
std::shared_ptr<engine::AudioClip> sniperReport() {
    std::vector<float> shot = noise(0.7f, 3500.0f, 80.0f, 0.12f, 1.0f, 108);
    synth::addInto(shot, thump(0.4f, 90.0f, 30.0f, 1.0f));
    synth::addInto(shot, noise(0.05f, 10000.0f, 3000.0f, 0.01f, 0.6f, 109));
    // Copied before filtering, as lowPass() works in place and the shot itself has to stay sharp.
    // Both echoes come from this copy, so the second is not an echo of the first.
    std::vector<float> echo = shot;
    synth::lowPass(echo, 900.0f);
    std::vector<float> s = shot;
    synth::addInto(s, echo, 0.35f, frameAt(0.42f));
    // Starts at 0.9 seconds, after the 0.7 second shot has run out, so it relies on addInto()
    // lengthening the buffer.
    synth::addInto(s, echo, 0.15f, frameAt(0.9f));
    return synth::normalizedClip("SniperFire", std::move(s), 0.97f);
}

// Three sounds in a row, starting at 0, 0.09 and 0.22 seconds; the last ends at 0.28, well past
// the 0.06 seconds of the first buffer.
std::shared_ptr<engine::AudioClip> readyCock() {
    std::vector<float> s = noise(0.06f, 8000.0f, 2500.0f, 0.01f, 0.6f, 111);
    synth::addInto(s, noise(0.12f, 3000.0f, 400.0f, 0.03f, 0.5f, 112), 1.0f, frameAt(0.09f));
    synth::addInto(s, noise(0.06f, 9000.0f, 3000.0f, 0.008f, 0.8f, 113), 1.0f, frameAt(0.22f));
    return synth::normalizedClip("weaponReady", std::move(s), 0.6f);
}

// Fills in the Noise itself because noise() sets only a decay, and this sound needs a full
// envelope; splash() does the same.
std::shared_ptr<engine::AudioClip> meleeSwish() {
    synth::Noise n;
    n.seconds = 0.3f;
    n.lowpassHz = 2500.0f;
    n.highpassHz = 400.0f;
    n.envelope = {0.12f, 0.1f, 0.2f, 0.08f};
    n.gain = 0.6f;
    n.seed = 114;
    return synth::normalizedClip("meleeSwish", synth::render(n), 0.6f);
}

std::shared_ptr<engine::AudioClip> impact(const char* name, float lowHz, float highHz, float decay, float body,
                                          std::uint32_t seed) {
    std::vector<float> s = noise(0.25f, lowHz, highHz, decay, 1.0f, seed);
    // A `body` of 0 leaves the thump out, as for stone, which is then pure noise.
    if (body > 0.0f) synth::addInto(s, thump(0.08f, 180.0f, 80.0f, body));
    return synth::normalizedClip(name, std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> splash() {
    synth::Noise n;
    n.seconds = 0.5f;
    n.lowpassHz = 4000.0f;
    n.highpassHz = 300.0f;
    n.envelope = {0.01f, 0.15f, 0.3f, 0.25f};
    n.gain = 0.8f;
    n.seed = 121;
    return synth::normalizedClip("impactWater", synth::render(n), 0.5f);
}

// `make` is a plain function pointer, so a lambda passed here cannot capture anything; that is why
// the impact lambdas spell out their names and numbers.
engine::AudioClip* keep(engine::AudioSystem& audio, const char* name, std::shared_ptr<engine::AudioClip> (*make)()) {
    return audio.keepMade(name, make);
}
}  // namespace

// fire[6] is left null for the grenade, so check an entry before playing it. The name given to
// keep() and the one inside the maker are written separately and should stay the same.
WeaponSounds weaponSounds(engine::World& world) {
    engine::AudioSystem& audio = engine::audioOf(world);
    WeaponSounds s;
    s.fire[0] = keep(audio, "M1911Fire", pistolCrack);
    s.fire[1] = keep(audio, "ShotgunFire", shotgunBoom);
    s.fire[2] = keep(audio, "MP5Fire", smgRattle);
    s.fire[3] = keep(audio, "AK47Fire", akCrack);
    s.fire[4] = keep(audio, "M4Fire", m4Crack);
    s.fire[5] = keep(audio, "SniperFire", sniperReport);
    s.noAmmo = keep(audio, "noammoSnd", [] { return synth::click("noammoSnd", 1400.0f, 131); });
    s.ready = keep(audio, "weaponReady", readyCock);
    s.melee = keep(audio, "meleeSwish", meleeSwish);
    s.impact[0] = keep(audio, "impactDirt", [] { return impact("impactDirt", 1200.0f, 80.0f, 0.05f, 0.6f, 122); });
    s.impact[1] = keep(audio, "impactGrass", [] { return impact("impactGrass", 2500.0f, 300.0f, 0.04f, 0.3f, 123); });
    s.impact[2] = keep(audio, "impactWood", [] { return impact("impactWood", 3000.0f, 500.0f, 0.03f, 0.8f, 124); });
    s.impact[3] = keep(audio, "impactFlesh", [] { return impact("impactFlesh", 900.0f, 60.0f, 0.06f, 1.0f, 125); });
    s.impact[4] = keep(audio, "impactWater", splash);
    s.impact[5] = keep(audio, "impactStone", [] { return impact("impactStone", 9000.0f, 2000.0f, 0.02f, 0.0f, 126); });
    return s;
}

}  // namespace content
