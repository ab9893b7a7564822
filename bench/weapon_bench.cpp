// One shot of the weapon on a small scene: its casts, its hit resolution
// and the impact effect and bullet mark it leaves (served by the pool), for
// a rifle bullet and an 8-pellet shotgun blast; and a whole level's frame
// while a rifle is fired full-auto, with the heap allocations per shot and
// per frame.

#include "content/scenes.h"
#include "content/weapons/impact_templates.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/prefs/preference_store.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/character_damage.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/pool/object_pool.h"
#include "kit/weapons/weapon_effects.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

struct ShotScene {
    engine::World world{engine::WorldOptions{.seed = 3}};
    game::WeaponBehavior* weapon = nullptr;
    game::CharacterDamage* deer = nullptr;

    ShotScene() {
        engine::SceneObject& player = world.createObject("FPS Player");
        auto& fps = player.addComponent<game::FPSPlayer>();
        engine::SceneObject& camera = world.createObject("Main Camera", &player);
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        engine::SceneObject& holder = world.createObject("weaponObj", &camera);
        auto& effects = holder.addComponent<kit::WeaponEffects>();
        auto& pool = world.createObject("ObjectPool").addComponent<kit::ObjectPool>();
        engine::SceneObject& templates = world.createObject("Templates", &pool.object());
        content::ImpactTemplates made = content::buildImpactTemplates(world, templates);
        for (engine::SceneObject* e : made.effects) effects.effectPoolIndices.push_back(pool.addEntry(*e, 6));
        effects.markPoolIndex = pool.addEntry(*made.mark, effects.maxMarks);
        effects.pool = pool;
        engine::SceneObject& gun = world.createObject("Rifle", &holder);
        weapon = &gun.addComponent<game::WeaponBehavior>();
        weapon->myTransform = gun;
        weapon->mainCamTransform = camera;
        weapon->playerObj = player;
        weapon->weaponObj = holder;
        weapon->FPSPlayerComponent = fps;
        weapon->WeaponEffectsComponent = effects;
        weapon->bulletMask = static_cast<int>(~engine::layerBit(2));
        weapon->useWeaponKick = false;
        weapon->bulletsLeft = 1 << 30;
        weapon->shotSpread = 0.02f;
        // A deer's body ahead, and a bank of earth behind it that takes the misses.
        engine::SceneObject& body = world.createObject("STAG 1");
        body.setTag("Flesh");
        body.setLayer(13);
        body.transform().setPosition({0.0f, 1.4f, 15.0f});
        body.addComponent<engine::BoxCollider>().size = {0.55f, 1.4f, 1.75f};
        deer = &body.addComponent<game::CharacterDamage>();
        deer->hitPoints = 1e30f;
        engine::SceneObject& bank = world.createObject("Bank");
        bank.transform().setPosition({0.0f, 1.0f, 40.0f});
        bank.addComponent<engine::BoxCollider>().size = {40.0f, 10.0f, 1.0f};
        world.tick(1.0f / 60.0f);
        world.tick(1.0f / 60.0f);
    }
};

void shots(benchmark::State& state, int pellets, float aimX) {
    engine::log::setEchoToStderr(false);
    ShotScene scene;
    scene.weapon->projectileCount = pellets;
    // Aim at the deer (0) or past it at the bank (1), where shots leave marks.
    scene.weapon->mainCamTransform->transform().setLocalRotation(engine::eulerToQuat({0.0f, aimX * 20.0f, 0.0f}));
    for (int i = 0; i < 64; ++i) scene.weapon->FireOneShot();  // every pooled copy lent once
    long before = allocationCount();
    for (auto _ : state) scene.weapon->FireOneShot();
    state.counters["allocs/shot"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_RifleShotIntoADeer(benchmark::State& state) {
    shots(state, 1, 0.0f);
}
void BM_RifleShotIntoTheGround(benchmark::State& state) {
    shots(state, 1, 1.0f);
}
void BM_ShotgunBlastIntoADeer(benchmark::State& state) {
    shots(state, 8, 0.0f);
}
BENCHMARK(BM_RifleShotIntoADeer);
BENCHMARK(BM_RifleShotIntoTheGround);
BENCHMARK(BM_ShotgunBlastIntoADeer);

// Mission 1 with the AK47 held on full-auto at the ground ahead: shots,
// effects, marks, shells and sounds in every frame of the level.
void BM_LevelFrameFiringFullAuto(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    content::registerGameScenes(world);
    world.prefs().setString("CurrentWeapon", "AK47");
    world.prefs().setInt("AutomaticFiringbool", 0);
    game::MainMenue::LevelNo = 1;
    world.scenes().loadNow(1);
    for (int i = 0; i < 130; ++i) world.tick(1.0f / 60.0f);
    auto* weapons = world.findComponent<game::PlayerWeapons>();
    game::WeaponBehavior* rifle = weapons ? weapons->currentWeaponBehavior() : nullptr;
    if (!rifle) {
        state.SkipWithError("no rifle in hand");
        return;
    }
    rifle->bulletsLeft = 1 << 30;
    if (state.range(0) == 0) rifle->spawnShell = false;
    world.controls().pressButton("Fire");
    for (int i = 0; i < 240; ++i) world.tick(1.0f / 60.0f);  // every pooled effect, mark and shell lent once
    long before = allocationCount();
    int shotsBefore = rifle->bulletsLeft;
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["shots/frame"] = benchmark::Counter(static_cast<double>(shotsBefore - rifle->bulletsLeft) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelFrameFiringFullAuto)->Arg(0)->Arg(1)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
