// A herd on open ground, written as a game would write it against the
// engine: 150 walkers that each step, cast down to find the ground and face
// where they go, every fixed step; 10 aim casts a frame; 300 trees on a
// 257 x 257 heightfield over a square kilometre. Goal: at most 60 µs and no
// heap allocation per steady frame, with kinematic bodies on the walkers and
// with colliders only.

#include <benchmark/benchmark.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"
#include "support/allocation_counter.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Fills a world with terrain, trunks, walkers and an aimer, lets it run for 60 ticks and then
// times whole ticks. groundHeight shapes the heightfield and also sets the starting height of
// trunks and walkers; after that the walkers find the ground by ray in the fixed step, while the
// aimer casts in the frame update. Trees, walkers and aimer draw from one generator, so changing
// their order changes the layout measured.
constexpr int kSamples = 257;
constexpr float kSize = 1000.0f;
constexpr int kTrees = 300;
constexpr int kWalkers = 150;
constexpr int kWalkerLayer = 13;
constexpr int kAimCasts = 10;
constexpr int kFrames = 3000;
constexpr float kFrame = 1.0f / 60.0f;
const glm::vec3 kPlayer{500.0f, 20.0f, 500.0f};

// Stays within 13 m of zero (10 + 3), well inside the 100 m that the walkers' ground ray reaches
// up and down.
float groundHeight(float x, float z) {
    return 10.0f * std::sin(0.01f * x) * std::cos(0.013f * z) + 3.0f * std::sin(0.05f * x + 0.03f * z);
}

void addGround(engine::World& world) {
    std::vector<float> heights;
    heights.reserve(kSamples * kSamples);
    // 257 samples enclose 256 gaps, so a cell is 1000 / 256 = 3.90625 m and the last sample falls
    // on the far edge.
    float cell = kSize / (kSamples - 1);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) heights.push_back(groundHeight(x * cell, z * cell));
    world.createObject("Ground").addComponent<engine::TerrainCollider>().setHeights(kSamples, kSamples,
                                                                                    std::move(heights), {kSize, kSize});
}

void addTrees(engine::World& world, std::mt19937& rng) {
    std::uniform_real_distribution<float> across(0.0f, kSize);
    for (int i = 0; i < kTrees; ++i) {
        float x = across(rng), z = across(rng);
        engine::SceneObject& tree = world.createObject("Tree " + std::to_string(i));
        auto& trunk = tree.addComponent<engine::CapsuleCollider>();
        trunk.radius = 0.4f;
        trunk.height = 6.0f;
        tree.transform().setPosition({x, groundHeight(x, z) + 3.0f, z});
    }
}

// Walks a loop of waypoints, keeping to the ground, as a deer's script would.
class HerdWalker final : public engine::Component {
    DH_COMPONENT(HerdWalker)
public:
    std::array<glm::vec3, 4> waypoints{};
    float speed = 1.0f;
    float playerDistance = 0.0f;

    void fixedUpdate() override {
        engine::Transform& t = transform();
        glm::vec3 at = t.position();
        glm::vec3 target = waypoints[next_];
        glm::vec3 flat{target.x - at.x, 0.0f, target.z - at.z};
        float distance = glm::length(flat);
        // Within a metre the step only picks the next waypoint, 3 wrapping to 0, and the walker
        // stands still. This also keeps the division below away from a zero length.
        if (distance < 1.0f) {
            next_ = (next_ + 1) % waypoints.size();
        } else {
            glm::vec3 heading = flat / distance;
            // Capped so that a long fixed step cannot overshoot the waypoint; at 7 m/s and 1/60 s
            // the step is about 0.117 m.
            glm::vec3 to = at + heading * std::min(speed * world().time().fixedDeltaTime, distance);
            // The ray runs from 100 m above the new spot to 100 m below it. The walkers' layer is
            // masked out, or the ray could land on a walker's box instead of the ground. A miss
            // keeps the old height; a hit adds 0.6 m, half the box's height.
            engine::RaycastHit hit;
            if (physics().raycast({to.x, to.y + 100.0f, to.z}, {0, -1, 0}, 200.0f, ~engine::layerBit(kWalkerLayer), hit,
                                  false))
                to.y = hit.point.y + 0.6f;
            t.setPositionAndRotation(to, engine::lookRotation(heading));
        }
        playerDistance = glm::distance(t.position(), kPlayer);
    }

private:
    engine::PhysicsWorld& physics() { return engine::physicsOf(world()); }
    std::size_t next_ = 0;
};

// The player's sight: ten shots a frame across the herd's ground.
class Aimer final : public engine::Component {
    DH_COMPONENT(Aimer)
public:
    // Needs at least one entry before the first update, since next_ is taken modulo its size.
    std::vector<glm::vec3> directions;
    int hits = 0;

    void update() override {
        engine::PhysicsWorld& physics = engine::physicsOf(world());
        // next_ carries over between frames: one that starts at 990 casts 990 to 996, then 0 to 2,
        // and the next starts at 3.
        for (int i = 0; i < kAimCasts; ++i) {
            engine::RaycastHit hit;
            hits += physics.raycast(kPlayer, directions[next_], 100.0f, engine::kAllLayers, hit) ? 1 : 0;
            next_ = (next_ + 1) % directions.size();
        }
    }

private:
    std::size_t next_ = 0;
};

void addWalkers(engine::World& world, std::mt19937& rng, bool kinematicBodies) {
    std::uniform_real_distribution<float> across(100.0f, 900.0f);
    std::uniform_real_distribution<float> near(-40.0f, 40.0f);
    std::uniform_real_distribution<float> pace(2.0f, 7.0f);
    for (int i = 0; i < kWalkers; ++i) {
        engine::SceneObject& o = world.createObject("Walker " + std::to_string(i));
        o.setLayer(kWalkerLayer);
        float x = across(rng), z = across(rng);
        o.transform().setPosition({x, groundHeight(x, z) + 0.6f, z});
        o.addComponent<engine::BoxCollider>().size = {0.8f, 1.2f, 2.0f};
        if (kinematicBodies) o.addComponent<engine::RigidBody>().isKinematic = true;
        auto& walker = o.addComponent<HerdWalker>();
        // Starts lie in 100..900 and waypoints at most 40 m off on each axis, so paths keep to
        // 60..940, inside the ground. The height can be zero because the walker steers by x and z
        // alone.
        for (glm::vec3& w : walker.waypoints) w = {x + near(rng), 0.0f, z + near(rng)};
        walker.speed = pace(rng);
    }
}

void addAimer(engine::World& world, std::mt19937& rng) {
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> dip(-0.2f, -0.01f);
    auto& aimer = world.createObject("Player").addComponent<Aimer>();
    for (int i = 0; i < 997; ++i) {
        float a = turn(rng);
        aimer.directions.push_back(glm::normalize(glm::vec3(std::sin(a), dip(rng), std::cos(a))));
    }
}

void BM_HerdFrame(benchmark::State& state) {
    bool kinematicBodies = state.range(0) != 0;
    engine::World world;
    world.clock().fixedDeltaTime = kFrame;
    engine::physicsOf(world);
    // Both arguments use this seed, and the kinematic flag draws no numbers, so the two runs
    // differ only in the bodies.
    std::mt19937 rng(2024);
    addGround(world);
    addTrees(world, rng);
    addWalkers(world, rng, kinematicBodies);
    addAimer(world, rng);
    for (int i = 0; i < 60; ++i) world.tick(kFrame);  // everything built and under way
    long before = allocationCount();
    for (auto _ : state) world.tick(kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
    // An inverted rate is the time per frame: 3000 frames in 0.15 s are 20000 a second, shown as
    // 50 µs.
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HerdFrame)
    ->ArgName("kinematic_bodies")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
