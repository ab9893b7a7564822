// Frame cost of the real renderer (OpenGL through Mesa's llvmpipe under Xvfb
// on CI): a 1280 x 720 frame of the landscape with and without its forest,
// and the whole showcase scene with its interface. Reports frames a second,
// draw calls and triangles a frame, and heap allocations a steady frame
// makes. The frame benchmarks need a display; run them inside xvfb-run (make
// bench does). The batching and culling one needs none.

#include "content/landscape/landscape.h"
#include "content/level/level_ground.h"
#include "content/level/mission_data.h"
#include "content/level/mission_setups.h"
#include "content/showcase_scene.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/visible_set.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <glm/vec2.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One window for the whole run: opening a GL context per benchmark costs more than what is measured.
engine::Platform* sharedPlatform() {
    static std::unique_ptr<engine::Platform> platform = [] {
        std::string error;
        engine::WindowOptions options;
        options.title = "Deerhunt render benchmark";
        options.vsync = false;
        // As the game: no multisampling on a software renderer. DEERHUNT_BENCH_SAMPLES=4 measures it anyway.
        if (const char* samples = std::getenv("DEERHUNT_BENCH_SAMPLES")) {
            options.multisamples = std::atoi(samples);
            options.softwareMultisamples = true;
        }
        return engine::Platform::open(options, error);
    }();
    return platform.get();
}

using SceneBuilder = void (*)(engine::World&, int trees);

// The showcase's view: over a wooded valley towards the far hills.
constexpr glm::vec2 kEye{-90.0f, -214.0f};

void landscapeOnly(engine::World& world, int trees) {
    content::LandscapeSettings settings;
    settings.seed = 7;
    settings.treeCount = trees;
    settings.hillHeight = 32.0f;
    settings.clearings = {{kEye, 10.0f}};
    content::LandscapePlan plan = content::planLandscape(settings);
    content::buildLandscape(world, plan);
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    glm::vec3 at{kEye.x, plan.heights.heightAt(kEye.x, kEye.y) + 1.7f, kEye.y};
    eye.transform().setPositionAndRotation(at, engine::eulerToQuat({7.0f, 28.0f, 0.0f}));
    eye.addComponent<engine::Camera>().farClipPlane = 900.0f;
}

void showcase(engine::World& world, int) {
    content::buildShowcaseScene(world);
}

// A mission's ground as the level builds it (its setting's trees, grass,
// flowers, bushes, rocks, logs, water) and its herd, seen from the start
// point at eye height along the start view.
void missionStartView(engine::World& world, int mission) {
    static const content::MissionsData data = content::loadMissionsFile();
    const content::MissionData& m = data.missions[static_cast<std::size_t>(mission)];
    auto ground = content::prepareLevelGround(m, mission, content::navigationFileFor(mission));
    content::buildLevelGround(world, *ground);
    std::string error;
    content::MissionSetups setups =
        content::buildMissionSetups(world, data, error, [ground](float x, float z) { return ground->heightAt(x, z); });
    for (std::size_t n = 1; n < setups.setups.size(); ++n)
        if (static_cast<int>(n) != mission && setups.setups[n]) world.destroy(*setups.setups[n]);
    setups.setups[static_cast<std::size_t>(mission)]->setActive(true);
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({m.start.x, ground->heightAt(m.start.x, m.start.z) + 1.6f, m.start.z});
    eye.addComponent<engine::Camera>();
}

void runFrames(benchmark::State& state, SceneBuilder build, int trees) {
    engine::Platform* platform = sharedPlatform();
    if (!platform) {
        state.SkipWithError("no display (run inside xvfb-run)");
        return;
    }
    std::string error;
    auto dialect = platform->gles() ? engine::GlDialect::Es3 : engine::GlDialect::Desktop33;
    auto backend = engine::makeGlRenderBackend(platform->procAddressLoader(), dialect, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world(engine::WorldOptions{.headless = false});
    platform->pumpEvents(world);
    engine::uiOf(world);
    engine::RenderSystem& render = world.addSystem<engine::RenderSystem>(std::move(backend));
    world.beginBatch();
    build(world, trees);
    world.endBatch();
    // Shaders compile (Mesa's compiler allocates) and meshes upload on first use.
    for (int i = 0; i < 30; ++i) {
        world.tick(1.0f / 60.0f);
        platform->present();
    }
    long before = allocationCount();
    for (auto _ : state) {
        world.tick(1.0f / 60.0f);
        platform->present();
    }
    long allocated = allocationCount() - before;  // before the counters below allocate
    const engine::RenderStats& stats = render.stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(engine::screenOf(world).width) + "x" +
                   std::to_string(engine::screenOf(world).height));
}

void BM_LandscapeFrame(benchmark::State& state) {
    runFrames(state, landscapeOnly, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LandscapeFrame)->ArgName("trees")->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowcaseFrame(benchmark::State& state) {
    runFrames(state, showcase, 0);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start view of a mission of each setting: 2 autumn forest (the most
// trees), 4 golden grassland (the most grass), 5 misty lakeside (water),
// 3 snowy winter, 1 spring meadow.
void BM_MissionStartFrame(benchmark::State& state) {
    runFrames(state, missionStartView, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_MissionStartFrame)
    ->ArgName("mission")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU side of a whole start-view frame of the busiest setting, no GPU:
// the world's update (deer walking, their poses and voices), batch upkeep and
// culling.
void BM_MissionStartCpu(benchmark::State& state) {
    engine::World world;
    world.beginBatch();
    missionStartView(world, static_cast<int>(state.range(0)));
    world.endBatch();
    for (int i = 0; i < 30; ++i) world.tick(1.0f / 60.0f);
    engine::RenderSystem& render = engine::renderOf(world);
    const engine::Camera& camera = *engine::mainCamera(world);
    glm::mat4 viewProjection = camera.projectionMatrix(1280.0f / 720.0f) * camera.viewMatrix();
    engine::Frustum frustum = engine::Frustum::fromViewProjection(viewProjection);
    engine::VisibleSet visible;
    render.batches().sync();
    visible.collect(render.batches(), frustum, camera.transform().position(), 400.0f, ~0u);
    long before = allocationCount();
    for (auto _ : state) {
        world.tick(1.0f / 60.0f);
        render.batches().sync();
        visible.collect(render.batches(), frustum, camera.transform().position(), 400.0f, ~0u);
        benchmark::DoNotOptimize(visible.instances().data());
    }
    long allocated = allocationCount() - before;
    state.counters["drawn"] = static_cast<double>(visible.instances().size());
    state.counters["items"] = static_cast<double>(visible.items().size());
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MissionStartCpu)->ArgName("mission")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The renderer's own share of a frame, no GPU needed: batch upkeep and
// culling for the landscape with its forest (what a phone's CPU pays).
void BM_BatchAndCull(benchmark::State& state) {
    engine::World world;
    landscapeOnly(world, static_cast<int>(state.range(0)));
    world.tick(1.0f / 60.0f);
    engine::RenderSystem& render = engine::renderOf(world);
    const engine::Camera& camera = *engine::mainCamera(world);
    glm::mat4 viewProjection = camera.projectionMatrix(1280.0f / 720.0f) * camera.viewMatrix();
    engine::Frustum frustum = engine::Frustum::fromViewProjection(viewProjection);
    engine::VisibleSet visible;
    render.batches().sync();  // headless frames leave the batches alone
    visible.collect(render.batches(), frustum, camera.transform().position(), 400.0f, ~0u);
    long before = allocationCount();
    for (auto _ : state) {
        render.batches().sync();
        visible.collect(render.batches(), frustum, camera.transform().position(), 400.0f, ~0u);
        benchmark::DoNotOptimize(visible.instances().data());
    }
    long allocated = allocationCount() - before;
    state.counters["drawn"] = static_cast<double>(visible.instances().size());
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BatchAndCull)->ArgName("trees")->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
