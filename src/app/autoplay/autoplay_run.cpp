/*
 * Sets up the director in a world and, when headless, drives that world and reports. The headless
 * run builds one world on an in-memory save and plays every round in it, clearing the save and
 * restarting the director in between. Each round ticks fixed steps until the director finishes or
 * the frame cap is reached, then its results are added to the totals. The windowed path only
 * attaches the director, and the game's own loop does the ticking.
 */
#include "app/autoplay/autoplay_run.h"

#include "app/app_options.h"
#include "app/autoplay/autoplay_director.h"
#include "app/autoplay/play_pictures.h"
#include "app/autoplay/resident_memory.h"
#include "app/boot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "game/scenario_hooks.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace autoplay {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kMissions = 17;
// 324,000 frames at 60 a second, counted for each round separately.
constexpr int kFrameCap = 60 * 60 * 90;  // an hour and a half of play: the bot is stuck

AutoplayDirector& addDirector(engine::World& world, const app::AppOptions& options, std::ostream& out) {
    engine::SceneObject& holder = world.createObject("Autoplay");
    // The director must outlive every scene change, as it carries the results and the current
    // phase from level to level.
    world.keepOnLoad(holder);
    auto& director = holder.addComponent<AutoplayDirector>();
    director.configure(options.autoplay.campaign, options.mission, out);
    return director;
}

struct RoundFigures {
    int frames = 0;
    double slowestPlayMs = 0.0;
    double slowestAnyMs = 0.0;
};

RoundFigures playRound(engine::World& world, AutoplayDirector& director, const app::AppOptions& options) {
    // The mission is selected before the load, so the level finds it already set. A campaign loads
    // scene 0, where the director expects the menu; a single mission goes straight to scene 1.
    game::selectMission(options.autoplay.campaign ? 1 : options.mission);
    world.scenes().loadNow(options.autoplay.campaign ? 0 : 1);
    RoundFigures f;
    while (!director.finished() && f.frames < kFrameCap) {
        bool playing = director.hunting();
        auto begin = std::chrono::steady_clock::now();
        world.tick(kHeadlessFrame);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        f.slowestAnyMs = std::max(f.slowestAnyMs, ms);
        // Counted only when the hunt was on both before and after the tick, which keeps the frames
        // that enter or leave a hunt out of the play figure.
        if (playing && director.hunting()) f.slowestPlayMs = std::max(f.slowestPlayMs, ms);
        ++f.frames;
    }
    return f;
}
}  // namespace

int runAutoplayHeadless(const app::AppOptions& options) {
    // A fresh save in memory: the bot never plays on a player's file.
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::inMemory();
    engine::World world(engine::WorldOptions{.headless = true, .prefs = prefs.get(), .seed = options.seed});
    world.scenes().setWaitForBackgroundLoads(true);
    app::prepareWorld(world, options);
    // The report owns stdout; the game's own log lines stay in its ring.
    engine::log::setEchoToStderr(false);
    AutoplayDirector& director = addDirector(world, options, std::cout);

    int passed = 0;
    int failed = 0;
    const int rounds = options.autoplay.repeat;
    for (int round = 1; round <= rounds; ++round) {
        // The first round needs neither step: the store is new and configure() has already
        // restarted the director.
        if (round > 1) {
            prefs->clear();
            director.restart();
        }
        auto begin = std::chrono::steady_clock::now();
        RoundFigures f = playRound(world, director, options);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!director.finished()) std::cout << fmt::format("autoplay: gave up after {} frames", f.frames) << std::endl;
        int won = 0;
        for (const MissionResult& r : director.results()) won += r.won ? 1 : 0;
        int lost = static_cast<int>(director.results().size()) - won;
        int expected = options.autoplay.campaign ? kMissions : 1;
        // A campaign stops at its first loss. Losing mission 5 gives 4 won, 1 lost and 12 not
        // reached, so 13 are added to the failures.
        int notPlayed = std::max(0, expected - static_cast<int>(director.results().size()));
        if (notPlayed > 0) std::cout << fmt::format("autoplay: {} missions not reached", notPlayed) << std::endl;
        passed += won;
        failed += lost + notPlayed;
        std::cout << fmt::format(
                         "round {}: {} won, {} lost, {} frames in {:.1f} s, resident memory {:.1f} MB, "
                         "slowest play frame {:.2f} ms (with scene loads {:.1f} ms)",
                         round, won, lost + notPlayed, f.frames, seconds,
                         static_cast<double>(residentBytes()) / (1024.0 * 1024.0), f.slowestPlayMs, f.slowestAnyMs)
                  << std::endl;
    }
    std::cout << fmt::format("{} passed, {} failed", passed, failed) << std::endl;
    // Requiring a pass as well keeps a run that won nothing from reporting success.
    return failed == 0 && passed > 0 ? 0 : 1;
}

// The director keeps a pointer to the stream, so it must last as long as the bot plays.
void attachAutoplay(engine::World& world, const app::AppOptions& options, std::ostream& out) {
    AutoplayDirector& director = addDirector(world, options, out);
    director.quitWhenDone();
    // Added after the renderer: it reads each frame once drawn.
    if (!options.autoplay.pictures.empty()) world.addSystem<PlayPictures>(director, options.autoplay.pictures);
}

}  // namespace autoplay
