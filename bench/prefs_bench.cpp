// Preference store speed: the game writes "DelayTime" every frame and the
// settings every frame while a panel is open, and reads "MusicValue" for every
// effect sound. Goal: a write averages at most 1 µs, with the journal on disk.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace {

constexpr int kWrites = 1'000'000;

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("deerhunt-prefs-bench-" + std::to_string(::getpid())) /
           "prefs.journal";
}

struct BenchStore {
    BenchStore() {
        std::filesystem::remove_all(benchFile().parent_path());
        store = engine::PreferenceStore::openFile(benchFile());
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove_all(benchFile().parent_path());
    }
    std::unique_ptr<engine::PreferenceStore> store;
};

// The per-frame key alone.
void BM_SetFloatDelayTime(benchmark::State& state) {
    BenchStore bench;
    float delay = -23255.0f;
    for (auto _ : state) {
        delay -= 1.0f / 60.0f;
        bench.store->setFloat("DelayTime", delay);
    }
    state.counters["compactions"] = static_cast<double>(bench.store->compactionCount());
}
BENCHMARK(BM_SetFloatDelayTime)->Iterations(kWrites)->Unit(benchmark::kNanosecond);

// Mostly the game's few hot keys, one write in eight to one of 1000 other keys
// (ints and texts), with an end of frame every four writes.
void BM_SetMixed(benchmark::State& state) {
    BenchStore bench;
    std::vector<std::string> manyKeys;
    for (int i = 0; i < 1000; ++i) manyKeys.push_back("Key " + std::to_string(i));
    const char* hotKeys[] = {"DelayTime", "MusicValue", "SoundValue", "GameSensitivityFinal"};
    int i = 0;
    for (auto _ : state) {
        if (i % 8 == 7) {
            const std::string& key = manyKeys[static_cast<std::size_t>(i / 8) % manyKeys.size()];
            if (i % 16 == 7) {
                bench.store->setInt(key, i);
            } else {
                bench.store->setString(key, (i % 32 == 15) ? "Frag Grenade" : "M1911");
            }
        } else {
            bench.store->setFloat(hotKeys[i % 4], static_cast<float>(i));
        }
        if (i % 4 == 3) bench.store->endFrame();
        ++i;
    }
    state.counters["compactions"] = static_cast<double>(bench.store->compactionCount());
}
BENCHMARK(BM_SetMixed)->Iterations(kWrites)->Unit(benchmark::kNanosecond);

// The same writes without a file, to show what the journal costs.
void BM_SetFloatInMemory(benchmark::State& state) {
    auto store = engine::PreferenceStore::inMemory();
    float delay = 0.0f;
    for (auto _ : state) {
        delay -= 1.0f / 60.0f;
        store->setFloat("DelayTime", delay);
    }
}
BENCHMARK(BM_SetFloatInMemory)->Iterations(kWrites)->Unit(benchmark::kNanosecond);

void BM_GetFloat(benchmark::State& state) {
    BenchStore bench;
    bench.store->setFloat("MusicValue", 0.5f);
    for (int i = 0; i < 1000; ++i) bench.store->setInt("Key " + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->getFloat("MusicValue", 1.0f));
}
BENCHMARK(BM_GetFloat)->Iterations(kWrites)->Unit(benchmark::kNanosecond);

void BM_GetStringView(benchmark::State& state) {
    BenchStore bench;
    bench.store->setString("CurrentWeapon", "Frag Grenade");
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->getStringView("CurrentWeapon", ""));
}
BENCHMARK(BM_GetStringView)->Iterations(kWrites)->Unit(benchmark::kNanosecond);

void BM_GetMissing(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->getInt("LevelCompletes", 0));
}
BENCHMARK(BM_GetMissing)->Iterations(kWrites)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
