// Frame cost of the object model: an empty scene and 1,000 objects that each
// have one updating component, with the heap allocations a steady frame makes.

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
    DH_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    void update() override { angle += 90.0f * time().deltaTime; }
};

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);
    long before = allocationCount();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    reportAllocations(state, before);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandUpdatingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.createObject("spinner").addComponent<Spinner>();
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);
    long before = allocationCount();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    reportAllocations(state, before);
}
BENCHMARK(BM_ThousandUpdatingObjects);

}  // namespace

BENCHMARK_MAIN();
