/*
 * Builds ambience loops, footsteps, deer sounds and the level's music from noise and tones, and
 * hands each out as an audio clip. The public functions at the end pass a name and a maker
 * function to kept, which asks the world's audio system for the clip and supplies the maker's
 * samples, thinned out for the long loops. Makers mix layers into one float buffer at the mixer's
 * rate, then loop or level the sum. closeLoop shortens its buffer, so a looping maker has to
 * render more than it wants to keep.
 */
#include "content/world_sounds.h"

#include "content/landscape/noise.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace content {

namespace {

namespace synth = engine::synth;
using Samples = std::vector<float>;

constexpr float kRate = static_cast<float>(engine::kMixRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// `rateDivisor` > 1 keeps the clip at a fraction of the mixer's rate (the
// mixer resamples): music and ambience hold nothing high enough to need the
// full rate, and long loops are the level's biggest sounds.
engine::AudioClip* kept(engine::World& world, const char* name, const std::function<Samples()>& make,
                        int rateDivisor = 1) {
    // The inner function captures by reference, so it can only be run while this call lasts. The
    // name is the clip's key: two sounds passed under one name would share a clip.
    return engine::audioOf(world).keepMade(name, [&]() -> std::shared_ptr<engine::AudioClip> {
        Samples full = make();
        if (rateDivisor <= 1) return synth::makeClip(name, std::move(full));
        // Keeping one sample in n folds anything above half the new rate back down as false tones,
        // so those highs go first. The cut sits at 0.4 of the new rate, a little under that half,
        // and the second pass steepens the slope.
        synth::lowPass(full, 0.4f * kRate / static_cast<float>(rateDivisor));
        synth::lowPass(full, 0.4f * kRate / static_cast<float>(rateDivisor));
        Samples fewer;
        fewer.reserve(full.size() / static_cast<std::size_t>(rateDivisor) + 1);
        for (std::size_t i = 0; i < full.size(); i += static_cast<std::size_t>(rateDivisor)) fewer.push_back(full[i]);
        full = {};
        return engine::AudioClip::create(name, 1, std::move(fewer), engine::kMixRate / rateDivisor,
                                         engine::SampleFormat::Pcm16);
    });
}

using synth::frameAt;

// A loop's ends meet without a click: the last half second fades into the first.
void closeLoop(Samples& s) {
    // The quarter cap keeps the tail that is read clear of the head that is written in short
    // clips. An empty buffer gets a fade of 0 and stays empty.
    std::size_t fade = std::min(frameAt(0.5f), s.size() / 4);
    std::size_t keep = s.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the head becomes s[keep], the sample that followed the new last one, so the
        // wrap is seamless; by the end of the fade the head is itself again. A 12 second buffer
        // comes out 11.5 seconds long.
        s[i] = s[i] * f + s[keep + i] * (1.0f - f);
    }
    s.resize(keep);
}

Samples wind(float seconds, float lowpass, float gain, std::uint32_t seed, float gustHz) {
    synth::Noise n;
    n.seconds = seconds;
    n.lowpassHz = lowpass;
    n.envelope = {0.01f, 0.01f, 1.0f, 0.01f};
    n.gain = gain;
    n.seed = seed;
    Samples s = synth::render(n);
    // Gusts: a slow swell and fall of the level.
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The level moves between 0.1 and 1.0, so the wind never falls silent. The inner sine
        // shifts the phase at 0.37 of the gust rate, which keeps the swells from coming at an even
        // beat.
        s[i] *= 0.55f + 0.45f * std::sin(kTwoPi * gustHz * t + 1.3f * std::sin(kTwoPi * gustHz * 0.37f * t));
    }
    return s;
}

void chirp(Samples& into, float at, float fromHz, float toHz, float seconds, float gain) {
    synth::Tone t;
    t.seconds = seconds;
    t.startHz = fromHz;
    t.endHz = toHz;
    t.vibratoHz = 30.0f;
    t.vibratoDepth = 0.04f;
    t.envelope = {0.01f, seconds * 0.3f, 0.5f, seconds * 0.3f};
    t.gain = gain;
    synth::addInto(into, synth::render(t), 1.0f, frameAt(at));
}

// Songbirds: little phrases of rising and falling whistles at odd times.
void birds(Samples& into, float seconds, std::uint32_t seed, float gain) {
    ScatterRandom random(seed);
    // A phrase starts more than 1.5 seconds before the end and runs for about half a second at
    // most, so the birds are done before the last half second that closeLoop folds onto the start.
    for (float at = 0.3f; at < seconds - 1.5f; at += random.range(0.9f, 2.6f)) {
        float pitch = random.range(2600.0f, 4200.0f);
        int notes = 2 + static_cast<int>(random.unit() * 4.0f);
        for (int n = 0; n < notes; ++n) {
            // 1.25 and 0.8 are inverse ratios, so rising and falling notes slide equally far by
            // ear.
            float up = random.unit() < 0.5f ? 1.25f : 0.8f;
            chirp(into, at + 0.11f * static_cast<float>(n), pitch, pitch * up, 0.08f, gain * random.range(0.5f, 1.0f));
        }
    }
}

// Insects: a high buzz pulsing fast (cicadas), or chirping crickets.
void insects(Samples& into, float seconds, float hz, float pulseHz, float gain) {
    std::size_t frames = frameAt(seconds);
    if (into.size() < frames) into.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Without the clamp the negative half of the sine would sound as well and double the pulse
        // rate. The cube narrows each pulse: at 18 Hz one comes every 56 ms and is silent for half
        // of that.
        float pulse = std::pow(std::max(std::sin(kTwoPi * pulseHz * t), 0.0f), 3.0f);
        float swell = 0.6f + 0.4f * std::sin(kTwoPi * 0.15f * t);
        into[i] += gain * pulse * swell * std::sin(kTwoPi * hz * t);
    }
}

// Water lapping at a shore: soft bursts of filtered noise.
void lapping(Samples& into, float seconds, std::uint32_t seed, float gain) {
    ScatterRandom random(seed);
    for (float at = 0.2f; at < seconds - 1.0f; at += random.range(0.7f, 1.6f)) {
        synth::Noise n;
        n.seconds = 0.7f;
        n.lowpassHz = 700.0f;
        n.highpassHz = 120.0f;
        n.envelope = {0.15f, 0.2f, 0.4f, 0.3f};
        n.gain = gain * random.range(0.6f, 1.0f);
        n.seed = seed + static_cast<std::uint32_t>(at * 100.0f);
        synth::addInto(into, synth::render(n), 1.0f, frameAt(at));
    }
}

// wind sets the buffer's length, so it comes first in each case and the other layers are added to
// it. Nothing levels the result, so the gains here decide how loud one place is against another.
Samples ambience(Ambience kind) {
    constexpr float kSeconds = 12.0f;
    Samples s;
    switch (kind) {
        case Ambience::MeadowBirds:
            s = wind(kSeconds, 400.0f, 0.08f, 31, 0.12f);
            birds(s, kSeconds, 32, 0.05f);
            break;
        case Ambience::ForestWind:
            s = wind(kSeconds, 900.0f, 0.14f, 41, 0.18f);  // leaves rustling in the gusts
            birds(s, kSeconds, 42, 0.025f);
            break;
        case Ambience::WinterWind:
            s = wind(kSeconds, 650.0f, 0.18f, 51, 0.09f);
            synth::addInto(s, wind(kSeconds, 2200.0f, 0.025f, 52, 0.3f));  // a thin whistle over it
            break;
        case Ambience::Cicadas:
            s = wind(kSeconds, 350.0f, 0.06f, 61, 0.1f);
            insects(s, kSeconds, 5200.0f, 18.0f, 0.02f);
            break;
        case Ambience::LakeDusk:
            s = wind(kSeconds, 300.0f, 0.05f, 71, 0.08f);
            lapping(s, kSeconds, 72, 0.06f);
            insects(s, kSeconds, 4400.0f, 2.2f, 0.018f);  // crickets
            break;
    }
    closeLoop(s);
    return s;
}

Samples footstep(GroundSurface surface) {
    synth::Noise n;
    n.seed = 80 + static_cast<std::uint32_t>(surface);
    n.decaySeconds = 0.035f;
    n.seconds = 0.18f;
    n.gain = 0.5f;
    switch (surface) {
        case GroundSurface::Grass:
            n.lowpassHz = 1800.0f;
            n.highpassHz = 200.0f;
            break;
        case GroundSurface::Leaves:  // a dry crunch
            n.highpassHz = 1500.0f;
            n.decaySeconds = 0.06f;
            n.seconds = 0.25f;
            break;
        case GroundSurface::Snow:  // a soft, long squeak of packed snow
            n.lowpassHz = 1100.0f;
            n.highpassHz = 300.0f;
            n.decaySeconds = 0.09f;
            n.seconds = 0.3f;
            break;
        case GroundSurface::DryGrass:
            n.highpassHz = 2600.0f;
            n.decaySeconds = 0.05f;
            break;
        case GroundSurface::Mud:
            n.lowpassHz = 500.0f;
            n.decaySeconds = 0.07f;
            break;
        case GroundSurface::Rock:
            n.lowpassHz = 4000.0f;
            n.highpassHz = 800.0f;
            n.decaySeconds = 0.015f;
            n.seconds = 0.1f;
            break;
        case GroundSurface::Water:  // a splash
            n.lowpassHz = 2500.0f;
            n.highpassHz = 250.0f;
            n.decaySeconds = 0.12f;
            n.seconds = 0.4f;
            break;
    }
    Samples s = synth::render(n);
    // The final normalize follows this mix, so the gains only set the balance: the thud's 0.3
    // against the noise's 0.5.
    if (surface == GroundSurface::Mud || surface == GroundSurface::Grass) {
        synth::Tone thud;
        thud.seconds = 0.08f;
        thud.startHz = 110.0f;
        thud.endHz = 60.0f;
        thud.envelope = {0.002f, 0.05f, 0.0f, 0.02f};
        thud.gain = 0.3f;
        synth::addInto(s, synth::render(thud));
    }
    synth::normalize(s, 0.6f);
    return s;
}

// A deer's alarm snort: a burst of breath through the nose, falling.
Samples snort() {
    synth::Noise breath;
    breath.seconds = 0.45f;
    breath.lowpassHz = 1400.0f;
    breath.highpassHz = 250.0f;
    breath.envelope = {0.01f, 0.12f, 0.4f, 0.25f};
    breath.gain = 0.7f;
    breath.seed = 91;
    Samples s = synth::render(breath);
    synth::Tone voice;
    voice.seconds = 0.35f;
    voice.startHz = 320.0f;
    voice.endHz = 180.0f;
    voice.wave = synth::Wave::Saw;
    voice.envelope = {0.01f, 0.1f, 0.3f, 0.2f};
    voice.gain = 0.12f;
    Samples v = synth::render(voice);
    // Only the voice is dulled, before the mix: filtering the sum would also take away the
    // breath's noise above 900 Hz.
    synth::lowPass(v, 900.0f);
    synth::addInto(s, v);
    synth::normalize(s, 0.8f);
    return s;
}

// Four hooves in a gallop's rhythm, one stride long, to loop.
Samples hooves() {
    Samples s(frameAt(0.48f), 0.0f);
    // Start times in seconds. The last thud begins at 0.26 and lasts 0.07, so the stride ends in
    // silence and loops without closeLoop, which would cut a quarter off its 0.48 seconds and
    // speed up the gallop.
    const float beats[] = {0.0f, 0.07f, 0.2f, 0.26f};
    for (std::size_t i = 0; i < 4; ++i) {
        synth::Tone thud;
        thud.seconds = 0.07f;
        thud.startHz = 140.0f;
        thud.endHz = 55.0f;
        thud.envelope = {0.001f, 0.04f, 0.0f, 0.02f};
        thud.gain = 0.6f;
        synth::addInto(s, synth::render(thud), 1.0f, frameAt(beats[i]));
        synth::Noise dirt;
        dirt.seconds = 0.06f;
        dirt.lowpassHz = 1500.0f;
        dirt.decaySeconds = 0.015f;
        dirt.gain = 0.25f;
        dirt.seed = 95 + static_cast<std::uint32_t>(i);
        synth::addInto(s, synth::render(dirt), 1.0f, frameAt(beats[i]));
    }
    s.resize(frameAt(0.48f));
    synth::normalize(s, 0.7f);
    return s;
}

// Twelve semitones double the frequency: 0 gives 440 Hz, -12 gives 220 and -21 about 130.8.
float noteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

void note(Samples& into, float at, float seconds, int pitch, float gain, synth::Wave wave, float attack) {
    synth::Tone t;
    t.seconds = seconds;
    t.startHz = t.endHz = noteHz(pitch);
    t.wave = wave;
    t.vibratoHz = 4.5f;
    t.vibratoDepth = 0.003f;
    t.envelope = {attack, seconds * 0.4f, 0.6f, seconds * 0.35f};
    t.gain = gain;
    synth::addInto(into, synth::render(t), 1.0f, frameAt(at));
}

// Chords as semitones from A4; each bar holds one.
struct Bar {
    int root;
    int third;
    int fifth;
};

// The level: slow, quiet pads that leave room for the woods.
Samples levelMusic() {
    // Each row is a major triad, the root plus 4 and 7 semitones: C, F, D and G.
    const Bar bars[] = {{-21, -17, -14}, {-16, -12, -9}, {-19, -15, -12}, {-14, -10, -7}};
    constexpr float kBar = 6.0f;
    Samples s(frameAt(kBar * 4.0f + 2.0f), 0.0f);
    for (int b = 0; b < 4; ++b) {
        const Bar& c = bars[b];
        float at = kBar * static_cast<float>(b);
        // The pads last 7.5 seconds in a 6 second bar, so each chord still sounds while the next
        // swells in. The root is doubled an octave down.
        for (int p : {c.root - 12, c.root, c.third, c.fifth})
            note(s, at, kBar + 1.5f, p, 0.05f, synth::Wave::Triangle, 1.5f);
        note(s, at + 2.0f, 2.5f, c.fifth + 12, 0.025f, synth::Wave::Sine, 0.4f);
    }
    synth::lowPass(s, 1800.0f);
    // Four bars are 24 seconds. Keeping 24.5 leaves closeLoop the half second it takes off, so the
    // loop is four bars long and the last chord's tail blends into the first chord's rise. Another
    // length here would put a hitch in the beat at each repeat.
    s.resize(frameAt(kBar * 4.0f + 0.5f));
    closeLoop(s);
    synth::normalize(s, 0.35f);
    return s;
}

// A value without a case gets the shared name at the end, so two such settings would end up with
// one clip between them.
const char* ambienceName(Ambience a) {
    switch (a) {
        case Ambience::MeadowBirds:
            return "ambienceMeadow";
        case Ambience::ForestWind:
            return "ambienceForest";
        case Ambience::WinterWind:
            return "ambienceWinter";
        case Ambience::Cicadas:
            return "ambienceGrassland";
        case Ambience::LakeDusk:
            return "ambienceLake";
    }
    return "ambience";
}

const char* footstepName(GroundSurface s) {
    switch (s) {
        case GroundSurface::Grass:
            return "footstepGrass";
        case GroundSurface::Leaves:
            return "footstepLeaves";
        case GroundSurface::Snow:
            return "footstepSnow";
        case GroundSurface::DryGrass:
            return "footstepDryGrass";
        case GroundSurface::Mud:
            return "footstepMud";
        case GroundSurface::Rock:
            return "footstepRock";
        case GroundSurface::Water:
            return "footstepWater";
    }
    return "footstep";
}

}  // namespace

// Halving the rate puts the filter cut in kept at 0.2 of the mixer's rate, which has to stay above
// the cicadas' 5200 Hz.
engine::AudioClip* ambienceClip(engine::World& world, Ambience a) {
    return kept(
        world, ambienceName(a), [a] { return ambience(a); }, 2);
}

engine::AudioClip* footstepClip(engine::World& world, GroundSurface surface) {
    return kept(world, footstepName(surface), [surface] { return footstep(surface); });
}

engine::AudioClip* deerSnortClip(engine::World& world) {
    return kept(world, "deerSnort", snort);
}

engine::AudioClip* deerHoovesClip(engine::World& world) {
    return kept(world, "deerHooves", hooves);
}

// The highest melody note is 5 semitones above A4, about 587 Hz, and the mix is already filtered
// at 1800 Hz, so a third of the rate loses little.
engine::AudioClip* levelMusicClip(engine::World& world) {
    return kept(world, "levelMusic", levelMusic, 3);
}

}  // namespace content
