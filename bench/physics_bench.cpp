// Physics speed. Goals: a 100 m ray cast into a hunting ground (a 512 x 512
// heightfield with 300 colliders standing on it) takes at most 1 µs, also
// when something moves between casts; and what a step costs with 100 bodies
// falling onto the ground and then resting.

#include <benchmark/benchmark.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::RaycastHit;

// Times raycasts and fixed physics steps against one synthetic landscape that the benchmarks
// rebuild for themselves. Ground, scenery and crates all take their height from the same formula,
// so objects stand where the heightfield surface is. The scene builders and the ray generator draw
// from one seeded generator passed by reference, so the order of those calls decides the layout,
// and changing it changes what is measured. Setup and settling happen outside the timed loops,
// whose totals are then turned into seconds per cast or per step.
constexpr int kSamples = 512;
constexpr float kSize = 512.0f;
constexpr int kRays = 1000;

// Sums a broad swell of amplitude 6 and a finer ripple of amplitude 1.5, so the result stays
// within -7.5 to 7.5. It depends on x and z alone, which lets callers place things on the ground
// without asking the collider.
float groundHeight(float x, float z) {
    return 6.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 1.5f * std::sin(x * 0.13f + z * 0.07f);
}

engine::TerrainCollider& addGround(engine::World& world) {
    std::vector<float> heights;
    heights.reserve(kSamples * kSamples);
    // 512 samples span 511 gaps, so a cell is 512 / 511, about 1.002 m, and the last sample falls
    // on the far edge. Dividing by kSamples would compute heights for a slightly smaller area than
    // the size given to setHeights, and objects would no longer match the surface.
    float cell = kSize / (kSamples - 1);
    // Row by row with x running fastest: the sample at (x, z) ends up at index z * 512 + x.
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) heights.push_back(groundHeight(x * cell, z * cell));
    auto& ground = world.createObject("Ground").addComponent<engine::TerrainCollider>();
    ground.setHeights(kSamples, kSamples, std::move(heights), {kSize, kSize});
    return ground;
}

// Trees, rocks and deer: 300 colliders of all three convex kinds, some on the
// layers shots care about, a few of them triggers.
void addScenery(engine::World& world, std::mt19937& rng) {
    // The 8 m margin keeps each centre away from the edge of the ground.
    std::uniform_real_distribution<float> across(8.0f, kSize - 8.0f);
    for (int i = 0; i < 300; ++i) {
        float x = across(rng), z = across(rng);
        float y = groundHeight(x, z);
        engine::SceneObject& o = world.createObject("Thing " + std::to_string(i));
        // Cycling by i gives exactly 100 of each shape.
        switch (i % 3) {
            case 0: {
                auto& trunk = o.addComponent<engine::CapsuleCollider>();
                trunk.radius = 0.4f;
                trunk.height = 8.0f;
                // Raised by half the height of 8, as the position is the middle of the trunk.
                o.transform().setPosition({x, y + 4.0f, z});
                break;
            }
            case 1: {
                auto& rock = o.addComponent<engine::SphereCollider>();
                rock.radius = 1.2f;
                // The centre sits half a radius above the ground, so the rock is partly buried.
                o.transform().setPosition({x, y + 0.6f, z});
                break;
            }
            default: {
                auto& deer = o.addComponent<engine::BoxCollider>();
                deer.size = {0.6f, 1.2f, 1.8f};
                // Only indices with i % 3 == 2 get here, and 2, 32, 62 up to 272 match, making 10
                // of the 100 boxes triggers.
                deer.isTrigger = i % 30 == 2;
                o.setLayer(13);
                o.transform().setPosition({x, y + 0.8f, z});
                // Spreads the headings without using the generator: i = 2 gives 74 degrees, i = 5
                // gives 185.
                o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
                break;
            }
        }
    }
}

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Shots from eye height in any direction, a little above or below level.
std::vector<Ray> shots(std::mt19937& rng) {
    std::uniform_real_distribution<float> across(20.0f, kSize - 20.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    // The horizontal part of the direction has length 1, so this is the slope: -0.15 is about 8.5
    // degrees down and 0.08 about 4.6 degrees up. Roughly two shots in three point downwards.
    std::uniform_real_distribution<float> tilt(-0.15f, 0.08f);
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        float x = across(rng), z = across(rng), a = turn(rng), t = tilt(rng);
        rays.push_back({{x, groundHeight(x, z) + 1.7f, z}, glm::normalize(glm::vec3(std::sin(a), t, std::cos(a)))});
    }
    return rays;
}

void BM_RaycastHuntingGround(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    // The moving variant uses the same seed and call order, so both time identical rays over
    // identical scenery.
    std::mt19937 rng(7);
    addGround(world);
    addScenery(world, rng);
    std::vector<Ray> rays = shots(rng);
    float range = static_cast<float>(state.range(0));
    world.tick(0.02f);
    int hits = 0;
    // One iteration is a whole batch of 1000 casts, so the time the library prints is per batch: 1
    // µs a cast shows up as 1000 µs.
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += physics.raycast(r.origin, r.direction, range, engine::kAllLayers, hit) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
    // As a rate this would be casts per second; kInvert flips it to seconds per cast.
    state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The fraction of casts that hit something, a check that the rays still meet the scene after a
    // change to it.
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastHuntingGround)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same shots, with a deer walking a circle between every two of them.
void BM_RaycastHuntingGroundWithMover(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    std::mt19937 rng(7);
    addGround(world);
    addScenery(world, rng);
    std::vector<Ray> rays = shots(rng);
    engine::SceneObject& mover = world.createObject("Mover");
    mover.setLayer(13);
    mover.addComponent<engine::BoxCollider>().size = {0.6f, 1.2f, 1.8f};
    float range = static_cast<float>(state.range(0));
    world.tick(0.02f);
    int hits = 0;
    float angle = 0.0f;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            // At radius 100 a step of 0.01 rad moves the box about 1 m per cast, and a lap takes
            // about 628 casts. The move and its height lookup are inside the timed loop, so
            // per_cast includes them.
            angle += 0.01f;
            float x = 256.0f + 100.0f * std::cos(angle), z = 256.0f + 100.0f * std::sin(angle);
            mover.transform().setPositionAndRotation({x, groundHeight(x, z) + 0.8f, z},
                                                     engine::eulerToQuat({0.0f, glm::degrees(angle), 0.0f}));
            RaycastHit hit;
            hits += physics.raycast(r.origin, r.direction, range, engine::kAllLayers, hit) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastHuntingGroundWithMover)->Arg(100)->Unit(benchmark::kMicrosecond);

// Straight down from above the trees: the "where is the ground" question.
void BM_RaycastDown(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    std::mt19937 rng(11);
    addGround(world);
    addScenery(world, rng);
    std::uniform_real_distribution<float> across(1.0f, kSize - 1.0f);
    std::vector<glm::vec3> origins;
    // The ground never drops below -7.5, so from a height of 30 it is at most 37.5 m away, well
    // within the 100 m range.
    for (int i = 0; i < kRays; ++i) origins.push_back({across(rng), 30.0f, across(rng)});
    world.tick(0.02f);
    for (auto _ : state) {
        for (glm::vec3 o : origins) {
            RaycastHit hit;
            benchmark::DoNotOptimize(physics.raycast(o, {0, -1, 0}, 100.0f, engine::kAllLayers, hit));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kMicrosecond);

// 100 crates in a 10 x 10 grid, dropped from 4 to 13 m onto the ground.
std::vector<engine::RigidBody*> dropCrates(engine::World& world) {
    // The world owns the bodies; these pointers must not be used after it is destroyed.
    std::vector<engine::RigidBody*> bodies;
    for (int i = 0; i < 100; ++i) {
        float x = 100.0f + (i % 10) * 2.5f, z = 100.0f + (i / 10) * 2.5f;
        engine::SceneObject& o = world.createObject("Crate " + std::to_string(i));
        // Crate 37 lands in column 7, row 3, at x = 117.5 and z = 107.5, and starts 4 + 2 * 1.5 =
        // 7 m up.
        o.transform().setPosition({x, groundHeight(x, z) + 4.0f + (i % 7) * 1.5f, z});
        o.transform().setEulerAngles({static_cast<float>(i * 13 % 40), static_cast<float>(i * 29 % 360), 0});
        o.addComponent<engine::BoxCollider>().size = {0.8f, 0.5f, 0.6f};
        bodies.push_back(&o.addComponent<engine::RigidBody>());
    }
    return bodies;
}

// The first three seconds: falling, landing, tumbling to rest.
void BM_StepHundredBodiesFalling(benchmark::State& state) {
    constexpr int kSteps = 150;
    // The fall can only happen once per world, so each iteration builds a new one with the clock
    // stopped.
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::World world;
            engine::PhysicsWorld& physics = engine::physicsOf(world);
            std::mt19937 rng(3);
            addGround(world);
            addScenery(world, rng);
            dropCrates(world);
            physics.colliderCount();  // built before the clock runs
            state.ResumeTiming();
            for (int i = 0; i < kSteps; ++i) physics.fixedStep(world, 0.02f);
            // Stops the clock before the closing brace, which keeps the world's destruction out of
            // the result.
            state.PauseTiming();
        }
        // The benchmark loop expects a running clock when it comes round again, so this pairs with
        // the pause above.
        state.ResumeTiming();
    }
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepHundredBodiesFalling)->Unit(benchmark::kMillisecond)->Iterations(5);

// Steps once everything has come to rest; `awake` keeps the bodies from sleeping.
void BM_StepHundredBodiesResting(benchmark::State& state) {
    bool awake = state.range(0) != 0;
    engine::World world;
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    std::mt19937 rng(3);
    addGround(world);
    addScenery(world, rng);
    std::vector<engine::RigidBody*> bodies = dropCrates(world);
    // 400 steps of 0.02 s give the crates 8 simulated seconds to settle before timing.
    for (int i = 0; i < 400; ++i) {
        if (awake)
            for (auto* b : bodies) b->wakeUp();
        physics.fixedStep(world, 0.02f);
    }
    // Counted before the timed loop, so it reports the state settling ended in, out of 100 crates.
    int sleeping = 0;
    for (auto* b : bodies) sleeping += b->isSleeping() ? 1 : 0;
    for (auto _ : state) {
        // Has to be repeated before each step, since a body may fall asleep again during one. In
        // the awake case the timing therefore includes these 100 calls.
        if (awake)
            for (auto* b : bodies) b->wakeUp();
        physics.fixedStep(world, 0.02f);
    }
    state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_StepHundredBodiesResting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
