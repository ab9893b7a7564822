// A headless frame of a whole mission: the level's interface, countdown,
// player and its herd walking their paths over the navigation mesh, with
// the heap allocations a steady frame makes.

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/extra_work.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <vector>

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

// The hunter walking a circle over mission 1 with the stick forward and the
// view turning: a steady frame of the whole level must allocate nothing.
// With `herdAway` the deer are switched off, which leaves the rig's own
// share (the herd's reactions to a hunter coming close are the deer's).
engine::World& walkingLevel(engine::World& world, bool herdAway = false) {
    engine::log::setEchoToStderr(false);
    content::registerGameScenes(world);
    game::MainMenue::LevelNo = 1;
    world.scenes().loadNow(1);
    for (int i = 0; i < 2; ++i) world.tick(1.0f / 60.0f);
    if (auto* manager = world.findComponent<game::ExtraWork>()) manager->PlayFunc();
    if (herdAway) {
        std::vector<engine::SceneObject*> herd;
        world.findAllWithTag("Flesh", herd);
        for (engine::SceneObject* deer : herd) deer->setActive(false);
    }
    world.controls().setAxis("Joystick Move Y", 1.0f);
    world.controls().setAxis("Mouse X", 0.5f);
    for (int i = 0; i < 120; ++i) world.tick(1.0f / 60.0f);
    return world;
}

void BM_MissionFrameWalking(benchmark::State& state) {
    engine::World world;
    walkingLevel(world, state.range(0) == 1);
    long before = allocationCount();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
    if (auto* walker = world.findComponent<kit::MovementController>())
        state.counters["metres walked"] = walker->travelled;
}
BENCHMARK(BM_MissionFrameWalking)->Arg(0)->Arg(1)->Iterations(600);

// The rig's own share of a walking frame: the input mapper, the movement
// controller with its ground casts, the mouse-look, the sights and the
// player's frame loop with its use ray and late crosshair step.
void BM_RigFrame(benchmark::State& state) {
    engine::World world;
    walkingLevel(world, true);
    auto* input = world.findComponent<game::InputControl>();
    auto* walker = world.findComponent<kit::MovementController>();
    auto* look = world.findComponent<kit::MouseLook>();
    auto* sights = world.findComponent<kit::SightsController>();
    auto* fps = world.findComponent<game::FPSPlayer>();
    if (!input || !walker || !look || !sights || !fps) {
        state.SkipWithError("the level has no player rig");
        return;
    }
    long before = allocationCount();
    for (auto _ : state) {
        input->update();
        walker->update();
        look->update();
        fps->update();
        sights->lateUpdate();
        fps->lateUpdate();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RigFrame)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
