#include "app/windowed.h"

#include "app/autoplay/autoplay_run.h"
#include "app/boot.h"
#include "app/start_timing.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_file.h"
#include "engine/render/render_system.h"
#include "engine/system/quit.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>

namespace app {

namespace {

constexpr int kExitNoDisplay = 3;
constexpr int kSuspendedWaitMs = 100;
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;

bool saveScreenshot(engine::RenderSystem& render, const std::string& path) {
    engine::Picture frame;
    if (!render.readPixels(frame)) {
        engine::log::error("screenshot {}: the frame could not be read back", path);
        return false;
    }
    if (!engine::writePng(path, frame)) return false;
    engine::log::info("screenshot {} ({} x {})", path, frame.width, frame.height);
    return true;
}

// What the worker builds: the preference store (null when it cannot be
// opened), the world that borrows it, and how long that took.
struct BuiltWorld {
    std::unique_ptr<engine::PreferenceStore> prefs;  // first: it outlives the world
    std::unique_ptr<engine::World> world;
    double milliseconds = 0.0;
};

BuiltWorld buildWorld(const AppOptions& options, const std::filesystem::path& userDataFolder,
                      std::future<std::shared_ptr<engine::AudioClip>>& menuMusic) {
    auto begun = std::chrono::steady_clock::now();
    BuiltWorld built;
    built.prefs = openPreferences(options, userDataFolder);
    if (!built.prefs) return built;
    built.world = std::make_unique<engine::World>(
        engine::WorldOptions{.headless = false, .prefs = built.prefs.get(), .seed = options.seed});
    engine::World& world = *built.world;
    // Systems run in the order added: input first, then the interface, the
    // picture and the sound at the end of each frame. The picture gets its
    // back end once the window is open.
    engine::screenOf(world);
    engine::inputOf(world);
    engine::uiOf(world);
    world.addSystem<engine::RenderSystem>();
    engine::audioOf(world);
    keepMenuMusic(world, menuMusic);
    bootWorld(world, options);
    engine::interfaceFont(world);  // the text atlas, made here rather than in the first frame
    built.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    return built;
}

}  // namespace

int runWindowed(const AppOptions& options, StartTiming& timing) {
    std::future<std::shared_ptr<engine::AudioClip>> menuMusic = startMenuMusic(options);
    std::string error;
    engine::WindowOptions window;
    // DEERHUNT_MULTISAMPLES=N asks for N samples per pixel, on a software renderer too (gallery pictures).
    if (const char* samples = std::getenv("DEERHUNT_MULTISAMPLES"); samples && *samples) {
        window.multisamples = std::atoi(samples);
        window.softwareMultisamples = true;
    }
    std::unique_ptr<engine::Platform> platform = engine::Platform::start(error, true);
    if (!platform) {
        std::cerr << "deerhunt: no window could be opened (" << error << ")" << std::endl;
        return kExitNoDisplay;
    }
    timing.mark("platform");
    // The world is built on a worker while the window and its context open;
    // it needs neither until its first frame. Declared after the platform,
    // whose GL context must outlive the renderer's GPU objects.
    std::future<BuiltWorld> building =
        std::async(std::launch::async, buildWorld, std::cref(options), platform->userDataFolder(), std::ref(menuMusic));
    if (!platform->openWindow(window, error)) {
        std::cerr << "deerhunt: no window could be opened (" << error << ")" << std::endl;
        return kExitNoDisplay;
    }
    timing.mark("window");
    auto dialect = platform->gles() ? engine::GlDialect::Es3 : engine::GlDialect::Desktop33;
    std::unique_ptr<engine::RenderBackend> backend =
        engine::makeGlRenderBackend(platform->procAddressLoader(), dialect, error);
    if (!backend) {
        std::cerr << "deerhunt: the renderer could not start (" << error << ")" << std::endl;
        return kExitNoDisplay;
    }
    timing.mark("renderer");

    BuiltWorld built = building.get();
    timing.mark("waiting for the world");
    timing.note("world, beside the window", built.milliseconds);
    if (!built.world) return kExitBadPreferences;
    engine::World& world = *built.world;
    engine::PreferenceStore& prefs = *built.prefs;
    engine::RenderSystem& render = *world.findSystem<engine::RenderSystem>();
    render.setBackend(std::move(backend));
    platform->releaseSound();
    platform->pumpEvents(world);  // the screen's real size before the first frame lays the scene out
    if (options.autoplay.on) autoplay::attachAutoplay(world, options, std::cout);

    const bool screenshot = !options.screenshot.empty();
    bool screenshotSaved = false;
    int frames = 0;
    long long drawCalls = 0;
    double start = platform->now();
    double last = start;
    auto moreFrames = [&] { return options.frames < 0 || frames < options.frames; };
    bool wasSuspended = false;
    while (moreFrames() && !platform->closeRequested() && !engine::quitRequested()) {
        platform->pumpEvents(world);
        if (platform->suspended()) {
            // A phone may end an app in the background without warning: make what it saved durable now.
            if (!wasSuspended) prefs.flush();
            wasSuspended = true;
            platform->waitForEvents(kSuspendedWaitMs);
            last = platform->now();  // no catching up on the time away
            continue;
        }
        wasSuspended = false;
        double now = platform->now();
        // A screenshot run steps 1/60 s a frame, so the picture is the same however fast the machine draws.
        world.tick(screenshot ? kScreenshotFrameSeconds
                              : static_cast<float>(now - last));  // the world caps long frames
        last = now;
        ++frames;
        drawCalls += render.stats().drawCalls;
        // Read back before showing it: afterwards the back buffer is undefined.
        if (screenshot && !moreFrames()) screenshotSaved = saveScreenshot(render, options.screenshot);
        if (frames == 1) timing.mark("first frame");
        platform->present();
        if (frames == 1) {
            timing.mark("present");
            timing.report();
        }
    }
    if (screenshot && !screenshotSaved && frames > 0) {
        // Ended by the window or the game: draw the final state once more to keep it.
        render.endFrame(world);
        screenshotSaved = saveScreenshot(render, options.screenshot);
    }

    double seconds = platform->now() - start;
    engine::log::info("windowed: {} frames in {:.2f} s ({:.1f} per second), {:.1f} draw calls a frame", frames, seconds,
                      seconds > 0 ? frames / seconds : 0.0, frames > 0 ? static_cast<double>(drawCalls) / frames : 0.0);
    return screenshot && !screenshotSaved ? 1 : 0;
}

}  // namespace app
