// A headless mission frame with spent cases and thrown grenades in flight,
// landing and rolling: all of them come from the object pool, so a steady
// frame allocates nothing. (Mission 6: its frame alone allocates nothing.)

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "game/menus/main_menue.h"
#include "game/progress/extra_work.h"
#include "kit/effects/shell_ejection.h"
#include "kit/pool/object_pool.h"
#include "kit/projectiles/grenade_projectile.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

// Throws `count` copies of every pool entry that holds cases or grenades.
void throwEverything(engine::World& world, int count) {
    auto* pool = world.findComponent<kit::ObjectPool>(true);
    engine::SceneObject* camera = world.findWithTag("MainCamera");
    if (!pool || !camera) return;
    const glm::vec3 from = camera->transform().position() + camera->transform().forward() * 0.5f;
    for (std::size_t entry = 0; entry < pool->entryCount(); ++entry) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* copy =
                pool->spawn(static_cast<int>(entry), from + glm::vec3(0.05f * static_cast<float>(i), 0.0f, 0.0f),
                            camera->transform().rotation());
            if (!copy) break;
            auto* body = copy->getComponent<engine::RigidBody>();
            if (auto* shell = copy->getComponent<kit::ShellEjection>()) {
                if (body) body->addForce({0.1f, 0.15f, 0.02f}, engine::ForceMode::Impulse);
                shell->InitializeShell(0.25f, 0.25f, 30.0f);
            } else if (auto* grenade = copy->getComponent<kit::GrenadeProjectile>()) {
                grenade->fuseTimeAmt = 60.0f;  // in flight and rolling, not going off, while measured
                if (body) body->addForce(camera->transform().forward() * 4.0f, engine::ForceMode::Impulse);
            } else {
                copy->setActive(false);
            }
        }
    }
}

void BM_MissionFrameWithShellsAndGrenades(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    content::registerGameScenes(world);
    game::MainMenue::LevelNo = static_cast<int>(state.range(0));
    world.scenes().loadNow(1);
    for (int i = 0; i < 2; ++i) world.tick(1.0f / 60.0f);
    if (auto* manager = world.findComponent<game::ExtraWork>()) manager->PlayFunc();
    for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);
    // A first volley lands: the drop clip's first play registers its play counter once.
    throwEverything(world, 4);
    for (int i = 0; i < 120; ++i) world.tick(1.0f / 60.0f);
    // The measured one reuses the same pooled copies.
    throwEverything(world, 4);
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);  // out of the hand, in the air
    long before = allocationCount();
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MissionFrameWithShellsAndGrenades)->Arg(6)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
