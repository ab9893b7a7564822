// Frame cost of the real renderer (OpenGL through Mesa's llvmpipe under Xvfb
// on CI): a 1280 x 720 frame of the landscape with and without its forest,
// and the whole showcase scene with its interface. Reports frames a second,
// draw calls and triangles a frame, and heap allocations a steady frame
// makes. The frame benchmarks need a display; run them inside xvfb-run (make
// bench does). The batching and culling one needs none.

#include "content/landscape/landscape.h"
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
