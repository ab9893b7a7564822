// A headless frame of a whole mission: the level's interface, countdown,
// player and its herd walking their paths over the navigation mesh, with
// the heap allocations a steady frame makes. And the same level with a herd
// of 150 and the player aiming about: at most 100 µs and no allocation a
// frame.

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/physics/physics_world.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/extra_work.h"
#include "game/progress/pref_keys.h"
#include "game/wildlife/dear_controller.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// The measured frames of a level with their heap allocations. A frame in
// which the level stood frozen (a mission won or lost) is not the frame
// meant: the run reports an error then.
void measureFrames(benchmark::State& state, engine::World& world) {
    const long allocations = allocationCount();
    int frozen = 0;
    for (auto _ : state) {
        world.tick(1.0f / 60.0f);
        frozen += world.time().deltaTime > 0.0f ? 0 : 1;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocationCount() - allocations) / frames);
    if (frozen > 0) state.SkipWithError("the level froze during the measured frames (a mission ended)");
}

void BM_MissionFrame(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    content::registerGameScenes(world);
    game::MainMenue::LevelNo = static_cast<int>(state.range(0));
    world.scenes().loadNow(1);
    for (int i = 0; i < 2; ++i) world.tick(1.0f / 60.0f);
    if (auto* manager = world.findComponent<game::ExtraWork>()) manager->PlayFunc();
    for (int i = 0; i < 120; ++i) world.tick(1.0f / 60.0f);  // the herd sets off
    measureFrames(state, world);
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
    measureFrames(state, world);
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
constexpr int kHerd = 150;
constexpr int kAimCasts = 10;

// The player looking for a shot: ten rays a frame from the eyes, a little below level.
class AimAbout final : public engine::Component {
    DH_COMPONENT(AimAbout)
public:
    engine::Ref<engine::SceneObject> eyes;
    std::vector<glm::vec3> directions;
    int hits = 0;

    void update() override {
        engine::SceneObject* from = eyes.get();
        if (!from) return;
        glm::vec3 origin = from->transform().position() + glm::vec3(0, 1.6f, 0);
        engine::PhysicsWorld& physics = engine::physicsOf(world());
        for (int i = 0; i < kAimCasts; ++i) {
            engine::RaycastHit hit;
            hits += physics.raycast(origin, directions[next_], 100.0f, engine::kAllLayers, hit) ? 1 : 0;
            next_ = (next_ + 1) % directions.size();
        }
    }

private:
    std::size_t next_ = 0;
};

// The mission's own deer, copied with their paths to spots around where they
// stand until the herd is 150 strong.
std::vector<engine::SceneObject*> growHerd(engine::World& world) {
    std::vector<game::DearController*> originals;
    for (const auto& o : world.objects())
        if (auto* deer = o->getComponent<game::DearController>(); deer && o->activeInHierarchy())
            originals.push_back(deer);
    std::vector<engine::SceneObject*> herd;
    for (auto* d : originals) herd.push_back(&d->object());
    for (int copy = 0; !originals.empty() && static_cast<int>(herd.size()) < kHerd; ++copy) {
        game::DearController& source = *originals[copy % originals.size()];
        // Rings of spots 12 m apart around each original.
        int spot = 1 + copy / static_cast<int>(originals.size());
        float angle = spot * 2.39996f;
        float reach = 12.0f * std::sqrt(static_cast<float>(spot));
        glm::vec3 offset{reach * std::cos(angle), 0.0f, reach * std::sin(angle)};
        engine::SceneObject* parent = source.object().parent();
        std::vector<engine::Ref<engine::WaypointPath>> paths;
        for (auto& path : source.NEWPATH) {
            engine::SceneObject& holder = path.get()->object();
            engine::SceneObject& moved =
                world.instantiate(holder, holder.transform().position() + offset, std::nullopt, parent);
            paths.emplace_back(moved.getComponent<engine::WaypointPath>());
        }
        engine::SceneObject& deer =
            world.instantiate(source.object(), source.transform().position() + offset, std::nullopt, parent);
        deer.getComponent<game::DearController>()->NEWPATH = std::move(paths);
        herd.push_back(&deer);
    }
    return herd;
}

void BM_HerdMissionFrame(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    // The player looks about without shooting (the setting, in the world's own
    // in-memory preferences): with automatic firing on, the herd in the
    // probe's line would be shot down and the won mission would freeze the
    // level mid-run, leaving frames with nothing to do.
    game::prefs::write(world.prefs(), game::prefs::AutomaticFiringbool, 0);
    content::registerGameScenes(world);
    game::MainMenue::LevelNo = static_cast<int>(state.range(0));
    world.scenes().loadNow(1);
    for (int i = 0; i < 2; ++i) world.tick(1.0f / 60.0f);
    if (auto* manager = world.findComponent<game::ExtraWork>()) manager->PlayFunc();
    // The player looks about without shooting: with automatic firing on, the
    // herd in the probe's line would be shot down and the won mission would
    // freeze the level mid-run, leaving frames with nothing to do.
    if (auto* input = world.findComponent<game::InputControl>()) input->AutomaticFiring = false;
    std::vector<engine::SceneObject*> herd = growHerd(world);
    auto& aim = world.createObject("Aim").addComponent<AimAbout>();
    aim.eyes = world.find("FPS Player");
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f), dip(-0.2f, -0.01f);
    for (int i = 0; i < 997; ++i) {
        float a = turn(rng);
        aim.directions.push_back(glm::normalize(glm::vec3(std::sin(a), dip(rng), std::cos(a))));
    }
    for (int i = 0; i < 240; ++i) world.tick(1.0f / 60.0f);  // the herd sets off
    std::vector<glm::vec3> before;
    for (auto* d : herd) before.push_back(d->transform().position());
    measureFrames(state, world);
    int walking = 0;
    for (std::size_t i = 0; i < herd.size(); ++i)
        walking += glm::distance(before[i], herd[i]->transform().position()) > 0.5f ? 1 : 0;
    state.counters["deer"] = static_cast<double>(herd.size());
    // How many deer walk every frame, every second one and so on (far or out of view).
    int every[5] = {};
    for (auto* d : herd)
        if (auto* agent = d->getComponent<engine::NavMeshAgent>()) ++every[std::clamp(agent->stepEvery, 1, 4)];
    for (int n = 1; n <= 4; ++n) state.counters["moved_every_" + std::to_string(n)] = every[n];
    state.counters["walking"] = walking;
    state.counters["aim_hits"] = aim.hits;
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HerdMissionFrame)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
