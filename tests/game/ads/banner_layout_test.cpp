// Where the banner goes: a standard banner is 320 x 50 dp at its anchor on
// any screen density, a smart banner spans the safe width.

#include "content/ads/ads_manager_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

namespace {

// The banner's rectangle in screen pixels, with the factor the tests need to turn their dp sizes
// into pixels.
struct Placed {
    engine::PixelRect rect;
    float pixelsPerDp = 1.0f;
};

// Builds a fresh world for each call, so no banner carries over between screens. The placement is
// a pointer to a member function, which lets each test choose the show call to measure.
Placed bannerOn(int width, int height, float dpi, void (game::AdsManager::*placement)()) {
    engine::log::setEchoToStderr(false);
    engine::World world;
    engine::Screen& screen = engine::screenOf(world);
    screen.width = width;
    screen.height = height;
    screen.dpi = dpi;
    game::setAdLaunchMode(world, "local");
    auto* manager = content::buildAdsManager(world).getComponent<game::AdsManager>();
    world.tick(1.0f / 60.0f);
    (manager->*placement)();
    // Sixty ticks make one second of game time, enough for the banner to load and appear.
    for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);
    engine::SceneObject* banner = world.find("AdBanner");
    EXPECT_NE(banner, nullptr);
    // The expectation above records a failure but does not stop, so this return keeps the null
    // banner from being used.
    if (!banner) return {};
    engine::SceneObject* canvas = world.findAny("AdsManager/AdCanvas");
    engine::CanvasFrame frame = canvas->getComponent<engine::Canvas>()->frame(screen);
    // The banner's rectangle depends on its canvas, so it is resolved against the canvas's frame
    // and scale for this screen.
    return {banner->getComponent<engine::UiRect>()->resolve(frame.rect, frame.scale), screen.pixelsPerDp()};
}

TEST(BannerLayout, StandardIs320By50DpAtItsAnchorOnEveryDensity) {
    for (float dpi : {160.0f, 320.0f, 480.0f}) {
        // The pixel size grows with the density, so the screen stays 1280 x 720 dp. At 480 dpi it
        // is 3840 x 2160 pixels, and a banner of fixed pixel size would fail.
        const int w = static_cast<int>(1280 * dpi / 160.0f), h = static_cast<int>(720 * dpi / 160.0f);
        Placed p = bannerOn(w, h, dpi, &game::AdsManager::ShowBannerAtBottom);
        EXPECT_NEAR(p.rect.width, 320.0f * p.pixelsPerDp, 0.5f) << dpi;
        EXPECT_NEAR(p.rect.height, 50.0f * p.pixelsPerDp, 0.5f) << dpi;
        EXPECT_NEAR(p.rect.x + p.rect.width / 2, w / 2.0f, 0.5f) << "centred";
        EXPECT_NEAR(p.rect.y + p.rect.height, static_cast<float>(h), 0.5f) << "on the bottom edge";
    }
    Placed top = bannerOn(1280, 720, 160.0f, &game::AdsManager::ShowBannerAtTop);
    EXPECT_NEAR(top.rect.y, 0.0f, 0.5f);
    EXPECT_NEAR(top.rect.width, 320.0f, 0.5f);
}

TEST(BannerLayout, SmartSpansTheSafeWidth) {
    // No safe-area inset is set here, so the safe width is the full 2400 pixels.
    Placed p = bannerOn(2400, 1080, 420.0f, &game::AdsManager::ShowSmartBannerAtBottom);
    EXPECT_NEAR(p.rect.x, 0.0f, 0.5f);
    EXPECT_NEAR(p.rect.width, 2400.0f, 0.5f);
    EXPECT_NEAR(p.rect.height, 50.0f * p.pixelsPerDp, 0.5f);
    EXPECT_NEAR(p.rect.y + p.rect.height, 1080.0f, 0.5f);
}

}  // namespace
