// Frame cost of the object model: an empty scene and 1,000 objects that each
// have one updating component, with the heap allocations a steady frame makes.

#include "engine/core/describe.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

class Spinner : public engine::Component {
    DH_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    void update() override { angle += 90.0f * time().deltaTime; }
};

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);
    long before = allocations.load();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    reportAllocations(state, before);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandUpdatingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.createObject("spinner").addComponent<Spinner>();
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);
    long before = allocations.load();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    reportAllocations(state, before);
}
BENCHMARK(BM_ThousandUpdatingObjects);

}  // namespace

// Count every allocation the program makes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
