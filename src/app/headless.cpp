/*
 * Runs the game without a window and returns its exit code. An autoplay request wins over
 * everything else; otherwise a preference store and a world are made here. That world goes to a
 * plain tick loop when no script is named, or to the scenario runner when one is.
 */
#include "app/headless.h"

#include "app/autoplay/autoplay_run.h"
#include "app/boot.h"
#include "app/scenario_hooks.h"
#include "scenario/run_script.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/system/quit.h"

#include <fmt/format.h>

#include <iostream>

namespace app {

namespace {

constexpr int kDemoFrames = 600;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

int runAutoplay(engine::World& world, const AppOptions& options) {
    int frames = options.frames;
    // A negative count means none was given. Zero is a real count: it boots the world, ticks
    // nothing and still prints the summary.
    if (frames < 0) {
        frames = kDemoFrames;
        std::cout << "No --script or --frames given: running the " << kDemoFrames << "-frame headless demo."
                  << std::endl;
    }
    bootWorld(world, options);
    int ran = 0;
    // Quit is tested before a tick, so the frame that asks for it is counted: a quit during tick
    // 200 of 600 leaves ran at 200, and the summary says the game quit.
    while (ran < frames && !engine::quitRequested()) {
        world.tick(kHeadlessFrame);
        ++ran;
    }
    const std::string& scene = world.scenes().activeName();
    std::cout << fmt::format("autoplay: {} frames, {:.2f} s, scene {}{}", ran, world.time().unscaledTime,
                             scene.empty() ? "(none)" : scene, ran < frames ? " (the game quit)" : "")
              << std::endl;
    return 0;
}

}  // namespace

int runHeadless(const AppOptions& options) {
    if (options.autoplay.on) return autoplay::runAutoplayHeadless(options);
    // Declared before the world, so it outlives it: the world only borrows it.
    std::unique_ptr<engine::PreferenceStore> prefs = openPreferences(options);
    if (!prefs) return kExitBadPreferences;
    engine::World world(engine::WorldOptions{.headless = true, .prefs = prefs.get(), .seed = options.seed});
    world.scenes().setWaitForBackgroundLoads(true);
    if (options.script.empty()) return runAutoplay(world, options);

    prepareWorld(world, options);
    // The report owns stdout and stderr from here; the log still fills its ring for `expect log`.
    engine::log::setEchoToStderr(false);
    return scenario::runScriptFile(world, makeScenarioHooks(), options.script, std::cout, std::cerr);
}

}  // namespace app
