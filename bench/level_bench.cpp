// A headless frame of a whole mission: the level's interface, countdown,
// player and its herd walking their paths over the navigation mesh, with
// the heap allocations a steady frame makes.

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"
#include "game/menus/main_menue.h"
#include "game/progress/extra_work.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MissionFrame(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    content::registerGameScenes(world);
    game::MainMenue::LevelNo = static_cast<int>(state.range(0));
    world.scenes().loadNow(1);
    for (int i = 0; i < 2; ++i) world.tick(1.0f / 60.0f);
    if (auto* manager = world.findComponent<game::ExtraWork>()) manager->PlayFunc();
    for (int i = 0; i < 120; ++i) world.tick(1.0f / 60.0f);  // the herd sets off
    long before = allocationCount();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MissionFrame)->Arg(1)->Arg(6)->Iterations(600);

// The main menu on the local ad network: its banner showing and the
// promotion panel rotating (arg 0), or a video ad playing over it (arg 1).
void BM_MenuAdsFrame(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    game::setAdLaunchMode(world, "local");
    content::registerGameScenes(world);
    world.scenes().loadNow(0);
    for (int i = 0; i < 180; ++i) world.tick(1.0f / 60.0f);  // banner and video loaded
    if (state.range(0) == 1)
        if (auto* ads = game::AdsManager::Instance(world)) ads->ShowKestroAd();
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);
    long before = allocationCount();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MenuAdsFrame)->Arg(0)->Arg(1)->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
