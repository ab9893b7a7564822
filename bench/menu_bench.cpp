// The main menu's frames: its steady frame on the main panel, with the
// settings open (saving every frame), and in the store with a weapon
// turning; none may allocate. And the menu's start: registering the scenes,
// building the menu and its first frame.

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/menus/main_menue.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// arg 0: the main panel; 1: the settings open over it; 2: the store.
void BM_MenuFrame(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    content::registerGameScenes(world);
    world.scenes().loadNow(0);
    for (int i = 0; i < 3; ++i) world.tick(kFrame);
    auto* menu = world.findComponent<game::MainMenue>();
    if (state.range(0) == 1) menu->SettingPanelFunc();
    if (state.range(0) == 2) {
        menu->StorePanelFunc(0);
        menu->StoreBuyingFunc(1);
    }
    for (int i = 0; i < 10; ++i) world.tick(kFrame);
    long before = allocationCount();
    for (auto _ : state) world.tick(kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(600);

// From an empty world to the menu's first frame (headless: no window or GL).
void BM_MenuStart(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    for (auto _ : state) {
        engine::World world;
        content::registerGameScenes(world);
        world.scenes().loadNow(0);
        world.tick(kFrame);
        benchmark::DoNotOptimize(world.findComponent<game::MainMenue>());
    }
}
BENCHMARK(BM_MenuStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
