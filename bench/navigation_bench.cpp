// Navigation on a level the size of the game's: 1 km x 1 km of hills with
// 500 trees and rocks. Goals: building the mesh from nothing <= 10 s, loading
// the baked mesh <= 50 ms, one crowd update of 200 agents <= 1 ms.

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

namespace {

// Generates one hilly level with obstacles and measures three things on it: building its
// navigation mesh, loading the mesh from a baked file, and updating a crowd that walks on it. The
// level is made once and shared, and the loading and crowd runs use the same baked file in the
// temporary directory. hills gives the height of the terrain, obstacles, path points and agents
// alike, so they all fit the same ground.
constexpr float kSide = 1000.0f;
constexpr float kSpacing = 1.0f;
constexpr int kObstacles = 500;
constexpr int kAgents = 200;

float hills(float x, float z) {
    return 8.0f * std::sin(x * 0.011f) * std::cos(z * 0.013f) +
           3.0f * std::sin(x * 0.05f + 1.0f) * std::sin(z * 0.043f);
}

engine::NavGeometry level() {
    engine::NavGeometry g;
    auto& t = g.terrain;
    // One sample more than there are gaps, 1000 / 1 + 1 = 1001, so that both edges of the level
    // are covered.
    t.columns = t.rows = static_cast<int>(kSide / kSpacing) + 1;
    t.cellSize = kSpacing;
    t.heights.resize(static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows));
    // Rows run along z and columns along x, row after row: row 2, column 3 is at 2 * 1001 + 3 =
    // 2005.
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c)
            t.heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(t.columns) + static_cast<std::size_t>(c)] =
                hills(static_cast<float>(c) * kSpacing, static_cast<float>(r) * kSpacing);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(20.0f, kSide - 20.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < kObstacles; ++i) {
        engine::NavObstacle o;
        float x = where(rng);
        float z = where(rng);
        // Remainders 0 to 2 make trees and 3 to 4 rocks, so 500 obstacles are 300 trees and 200
        // rocks.
        if (i % 5 < 3) {  // trees
            o.shape = engine::NavObstacleShape::Cylinder;
            o.radius = 0.3f + 0.3f * unit(rng);
            o.height = 6.0f + 4.0f * unit(rng);
            // Sunk 0.3 m into the ground so that a slope leaves less of a gap under the foot: an 8
            // m trunk has its centre 3.7 m up.
            o.center = {x, hills(x, z) + o.height * 0.5f - 0.3f, z};
        } else {  // rocks
            o.shape = engine::NavObstacleShape::Box;
            o.halfExtents = {0.5f + unit(rng), 0.5f + 0.5f * unit(rng), 0.5f + unit(rng)};
            o.rotation = glm::angleAxis(6.2831853f * unit(rng), glm::vec3(0, 1, 0));
            o.center = {x, hills(x, z) + o.halfExtents.y - 0.3f, z};
        }
        g.obstacles.push_back(o);
    }
    return g;
}

// Built on the first call and kept. The benchmarks make that call before their timed loops, so
// generating the level is not counted.
const engine::NavGeometry& sharedLevel() {
    static const engine::NavGeometry g = level();
    return g;
}

std::filesystem::path bakedFile() {
    return std::filesystem::temp_directory_path() / "deerhunt_bench_level.navmesh";
}

// On every core (the game's case), and on one for comparison.
void BM_BuildFromNothing(benchmark::State& state) {
    const auto& g = sharedLevel();
    engine::NavBuildSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    int tiles = 0;
    for (auto _ : state) {
        auto mesh = engine::NavMesh::build(g, settings);
        tiles = mesh->tileCount();
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["tiles"] = tiles;
    state.counters["cellSize"] = settings.cellSize;
    state.counters["tileCells"] = settings.tileSize;
}
// Wall-clock time, because the main thread's CPU time would miss work done on other threads.
BENCHMARK(BM_BuildFromNothing)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BuildFromNothing)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LoadBakedMesh(benchmark::State& state) {
    const auto& g = sharedLevel();
    engine::NavBuildSettings settings;
    // Done before the loop so that the timed calls find a file to load instead of building the
    // mesh.
    engine::NavMesh::loadOrBuild(g, settings, bakedFile());  // bakes it
    bool fromFile = true;
    for (auto _ : state) {
        auto load = engine::NavMesh::loadOrBuild(g, settings, bakedFile());
        // Once one iteration has not come from the file this stays false, and the run ends in an
        // error instead of passing off a build as a load.
        fromFile = fromFile && load.source == engine::NavMeshSource::BakedFile;
        benchmark::DoNotOptimize(load.mesh.get());
    }
    if (!fromFile) state.SkipWithError("the baked file was not used");
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(bakedFile())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadBakedMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 deer walking their own four-point paths: spread over the level
// (range 0), or all in one 150 m meadow where they meet and avoid each other.
void BM_CrowdUpdate(benchmark::State& state) {
    const bool herd = state.range(0) == 1;
    engine::World world;
    auto& nav = engine::navigationOf(world);
    // Default settings, as in BM_LoadBakedMesh, so one baked file can serve both.
    nav.setMesh(engine::NavMesh::loadOrBuild(sharedLevel(), {}, bakedFile()).mesh);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> anywhere(30.0f, kSide - 30.0f);
    std::uniform_real_distribution<float> meadow(400.0f, 550.0f);
    std::uniform_real_distribution<float> near(-40.0f, 40.0f);
    for (int i = 0; i < kAgents; ++i) {
        // Either choice draws one number per coordinate from the same generator.
        float x = herd ? meadow(rng) : anywhere(rng);
        float z = herd ? meadow(rng) : anywhere(rng);
        auto& path = world.createObject("path");
        for (int p = 0; p < 4; ++p) {
            float px = x + near(rng);
            float pz = z + near(rng);
            world.createObject("point", &path).transform().setPosition({px, hills(px, pz), pz});
        }
        auto& waypoints = path.addComponent<engine::WaypointPath>();
        auto& deer = world.createObject("deer");
        deer.transform().setPosition({x, hills(x, z), z});
        // Speeds cycle through 2, 4.5 and 7 by index, so agents of different pace share the level.
        deer.addComponent<engine::NavMeshAgent>().speed = 2.0f + static_cast<float>(i % 3) * 2.5f;
        deer.addComponent<engine::PathMover>().setPath(waypoints);
    }
    // Paths are planned over the first frames; measure the walking, not the start.
    for (int i = 0; i < 120; ++i) world.tick(1.0f / 60.0f);

    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        nav.beginFrame(world);
        auto end = std::chrono::steady_clock::now();
        // With manual timing this value is what gets reported, so it must be set in every
        // iteration; it covers beginFrame alone.
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        // The rest of the frame (the movers' update) outside the timing.
        state.PauseTiming();
        world.tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    // Counted after the run to show that the crowd was really moving: 0.5 is a quarter of the
    // slowest agent's speed.
    int walking = 0;
    for (const auto& o : world.objects())
        if (auto* agent = o->getComponent<engine::NavMeshAgent>(); agent && glm::length(agent->velocity) > 0.5f)
            ++walking;
    state.counters["agents"] = nav.agentCount();
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdate)->Arg(0)->Arg(1)->ArgName("herd")->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
