// Mixing cost: 32 voices at assorted pitches for one second of audio, in the
// device's block size, straight through the mixer and through the world.
// Goal: at most 5 ms of CPU per second of audio. Voices nobody hears (gain 0,
// or a headless world nobody listens to) should cost next to nothing.

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr int kBlock = 1024;

std::vector<std::shared_ptr<engine::AudioClip>> makeClips(engine::SampleFormat format = engine::SampleFormat::Float32) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < kVoices; ++i) {
        engine::synth::GunshotStyle style;
        style.seconds = 1.0f;
        style.seed = static_cast<std::uint32_t>(i + 1);
        auto mono = engine::synth::gunshot("shot", style);
        if (i % 4 != 3) {
            clips.push_back(format == engine::SampleFormat::Pcm16 ? engine::AudioClip::toPcm16(mono) : mono);
            continue;
        }
        // Every fourth voice is stereo.
        std::vector<float> interleaved;
        for (float s : mono->samples()) {
            interleaved.push_back(s);
            interleaved.push_back(-s);
        }
        clips.push_back(engine::AudioClip::create("stereo", 2, std::move(interleaved), engine::kMixRate, format));
    }
    return clips;
}

float pitchOf(int voice) {
    return 0.6f + 0.9f * static_cast<float>(voice) / kVoices;
}  // 0.6 .. 1.5

void mix32VoicesOneSecond(benchmark::State& state, engine::SampleFormat format, float gain = 0.03f) {
    auto clips = makeClips(format);
    auto mixer = std::make_unique<engine::Mixer>();
    for (int v = 0; v < kVoices; ++v) {
        engine::MixCommand c;
        c.kind = engine::MixCommand::Kind::Start;
        c.slot = static_cast<std::uint8_t>(v);
        c.generation = 1;
        const engine::ClipSamples& frames = *clips[static_cast<std::size_t>(v)]->data();
        c.samples = frames.interleaved.data();
        c.pcm16 = frames.pcm16.empty() ? nullptr : frames.pcm16.data();
        c.pcmStep = frames.pcmStep;
        c.frames = clips[static_cast<std::size_t>(v)]->frameCount();
        c.channels = static_cast<std::uint8_t>(clips[static_cast<std::size_t>(v)]->channels());
        c.params.pitch = pitchOf(v);
        c.params.loop = true;  // every voice sounds the whole second
        c.params.gainLeft = c.params.gainRight = gain;
        mixer->submit(c);
    }
    std::vector<float> block(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < engine::kMixRate; done += kBlock) mixer->mix(block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("per second of audio");
}

void BM_Mixer32VoicesOneSecond(benchmark::State& state) {
    mix32VoicesOneSecond(state, engine::SampleFormat::Float32);
}
BENCHMARK(BM_Mixer32VoicesOneSecond)->Unit(benchmark::kMillisecond);

// The same from 16-bit clips, as the game keeps its sounds.
void BM_Mixer32Pcm16VoicesOneSecond(benchmark::State& state) {
    mix32VoicesOneSecond(state, engine::SampleFormat::Pcm16);
}
BENCHMARK(BM_Mixer32Pcm16VoicesOneSecond)->Unit(benchmark::kMillisecond);

// 32 voices too far away (or turned down) to be heard: gain 0.
void BM_Mixer32SilentVoicesOneSecond(benchmark::State& state) {
    mix32VoicesOneSecond(state, engine::SampleFormat::Pcm16, 0.0f);
}
BENCHMARK(BM_Mixer32SilentVoicesOneSecond)->Unit(benchmark::kMillisecond);

// The same through sources in a headless world: 60 frames, settings sent each
// frame; the mix is captured, as a sound card would take it, unless `heard` is false.
void world32SourcesOneSecond(benchmark::State& state, bool heard) {
    auto clips = makeClips();
    engine::World world;
    engine::AudioSystem& audio = engine::audioOf(world);
    std::vector<float> sink;
    sink.reserve(2 * engine::kMixRate);
    if (heard) audio.captureOutput(&sink);
    std::vector<engine::AudioSource*> sources;
    for (int v = 0; v < kVoices; ++v) {
        auto& s = world.createObject("speaker").addComponent<engine::AudioSource>();
        s.clip = &audio.addClip(clips[static_cast<std::size_t>(v)]);
        s.loop = true;
        s.volume = 0.03f;
        s.spatialBlend = 0.5f;
        s.pitch = pitchOf(v);
        s.play();
        sources.push_back(&s);
    }
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i, ++frame) {
            // A slow pitch wobble, as bullet time does, so settings change every frame.
            for (int v = 0; v < kVoices; ++v)
                sources[static_cast<std::size_t>(v)]->pitch =
                    pitchOf(v) * (1.0f + 0.001f * static_cast<float>(frame % 8));
            world.tick(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(sink.data());
        sink.clear();
    }
    audio.captureOutput(nullptr);
    state.SetLabel("per second of audio");
}

void BM_World32SourcesOneSecond(benchmark::State& state) {
    world32SourcesOneSecond(state, true);
}
BENCHMARK(BM_World32SourcesOneSecond)->Unit(benchmark::kMillisecond);

// A headless world nobody listens to: the voices only move on.
void BM_World32UnheardSourcesOneSecond(benchmark::State& state) {
    world32SourcesOneSecond(state, false);
}
BENCHMARK(BM_World32UnheardSourcesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
