// deer_portraits FOLDER: draws the deer in each of its poses and saves
// FOLDER/deer_idle.png, deer_walk.png, deer_run.png, deer_hit.png and
// deer_dead.png. Needs a display (xvfb-run works).

#include "content/deer/deer_portrait_scene.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen.h"

#include <iostream>
#include <string>

// Opens one window, then for each pose builds a new world with its own renderer, runs the portrait
// scene for that pose's length and saves the last frame as a PNG. A picture that cannot be saved
// is counted and the remaining poses are still drawn, while a missing window or renderer ends the
// program at once. The exit code is 0 when all were written, 1 when some were not, 2 for wrong
// usage and 3 without a window or renderer.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: deer_portraits FOLDER\n";
        return 2;
    }
    std::string error;
    auto platform = engine::Platform::open({.title = "Deer portraits", .width = 960, .height = 540}, error);
    if (!platform) {
        std::cerr << "deer_portraits: no window (" << error << ")\n";
        return 3;
    }
    const auto dialect = platform->gles() ? engine::GlDialect::Es3 : engine::GlDialect::Desktop33;

    const std::pair<content::DeerMotion, const char*> poses[] = {{content::DeerMotion::Idle, "idle"},
                                                                 {content::DeerMotion::Walk, "walk"},
                                                                 {content::DeerMotion::Run, "run"},
                                                                 {content::DeerMotion::Hit, "hit"},
                                                                 {content::DeerMotion::Dead, "dead"}};
    int failures = 0;
    for (const auto& [motion, name] : poses) {
        // Made anew for each pose, because the backend is moved into that pose's world and does
        // not outlive it.
        auto backend = engine::makeGlRenderBackend(platform->procAddressLoader(), dialect, error);
        if (!backend) {
            std::cerr << "deer_portraits: no renderer (" << error << ")\n";
            return 3;
        }
        engine::World world(engine::WorldOptions{.headless = false});
        engine::screenOf(world);
        auto& render = world.addSystem<engine::RenderSystem>(std::move(backend));
        platform->pumpEvents(world);
        content::buildDeerPortraitScene(world, motion);
        // Steps of 1/60 second, with a fraction dropped: 1.5 seconds would give 90 frames.
        const int frames = static_cast<int>(content::deerPortraitSeconds(motion) * 60.0f);
        for (int i = 0; i < frames; ++i) {
            platform->pumpEvents(world);
            world.tick(1.0f / 60.0f);
        }
        engine::Picture picture;
        const std::string file = std::string(argv[1]) + "/deer_" + name + ".png";
        // The order matters: writePng runs only once readPixels has filled the picture. Either
        // failure gives the same message.
        if (!render.readPixels(picture) || !engine::writePng(file, picture)) {
            std::cerr << "deer_portraits: " << file << " not written\n";
            ++failures;
        } else {
            std::cout << file << "\n";
        }
        // Comes after the pixels are read, since a buffer swap may leave the back buffer's
        // contents undefined.
        platform->present();
    }
    return failures == 0 ? 0 : 1;
}
