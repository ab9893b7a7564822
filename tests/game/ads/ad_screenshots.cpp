// ad_screenshots FOLDER: the main menu with its banner and promotion panel,
// a video ad and an interstitial over it, saved as FOLDER/ads_menu.png,
// FOLDER/ads_video.png and FOLDER/ads_interstitial.png. Needs a display (xvfb-run works).

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"

#include <iostream>
#include <string>

namespace {

bool save(engine::RenderSystem& render, const std::string& file) {
    engine::Picture picture;
    if (!render.readPixels(picture) || !engine::writePng(file, picture)) {
        std::cerr << "ad_screenshots: " << file << " not written\n";
        return false;
    }
    std::cout << file << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ad_screenshots FOLDER\n";
        return 2;
    }
    std::string error;
    auto platform = engine::Platform::open({.title = "Ad screenshots", .width = 1280, .height = 720}, error);
    if (!platform) {
        std::cerr << "ad_screenshots: no window (" << error << ")\n";
        return 3;
    }
    const auto dialect = platform->gles() ? engine::GlDialect::Es3 : engine::GlDialect::Desktop33;
    auto backend = engine::makeGlRenderBackend(platform->procAddressLoader(), dialect, error);
    if (!backend) {
        std::cerr << "ad_screenshots: no renderer (" << error << ")\n";
        return 3;
    }
    engine::World world(engine::WorldOptions{.headless = false});
    engine::screenOf(world);
    auto& render = world.addSystem<engine::RenderSystem>(std::move(backend));
    game::setAdLaunchMode(world, "local");
    content::registerGameScenes(world);
    platform->pumpEvents(world);
    world.scenes().loadNow(0);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            platform->pumpEvents(world);
            world.tick(1.0f / 60.0f);
            platform->present();
        }
    };
    frames(150);  // the banner loads within a second
    bool ok = save(render, std::string(argv[1]) + "/ads_menu.png");
    if (auto* ads = game::AdsManager::Instance(world)) ads->ShowKestroAd();
    frames(400);  // past the skip button's 5 s
    ok = save(render, std::string(argv[1]) + "/ads_video.png") && ok;
    frames(600);  // the video ends; the interstitial is loaded by then
    if (auto* ads = game::AdsManager::Instance(world)) ads->ShowInterstitialAd();
    frames(200);  // past the close button's 3 s
    ok = save(render, std::string(argv[1]) + "/ads_interstitial.png") && ok;
    return ok ? 0 : 1;
}
