// Once loaded, a showing banner, the rotating promotion panel and a playing
// video card take nothing from the heap frame after frame.

#include "content/ads/ads_manager_object.h"
#include "content/ads/promotion_panel.h"
#include "content/ui/widgets.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"
#include "game/ads/local_ad_network.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AdsScene {
    engine::World world;
    game::AdsManager* manager = nullptr;
    game::LocalAdNetwork* network = nullptr;

    AdsScene() {
        engine::log::setEchoToStderr(false);
        game::setAdLaunchMode(world, "local");
        engine::SceneObject& ads = content::buildAdsManager(world);
        manager = ads.getComponent<game::AdsManager>();
        network = ads.getComponent<game::LocalAdNetwork>();
        engine::SceneObject& canvas = content::ui::canvas(world, "Canvas", 0);
        content::buildPromotionPanel(world, content::ui::panel(world, canvas, "MainPanel", content::ui::kPanelColor));
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    long allocationsOver(int frames) {
        const long before = allocationCount();
        run(frames);
        return allocationCount() - before;
    }
};

TEST(AdsFrame, ABannerAndThePromotionPanelAllocateNothing) {
    AdsScene s;
    s.run(2);
    s.manager->ShowBannerAtBottom();
    s.run(90);
    ASSERT_NE(s.world.find("AdBanner"), nullptr) << "the banner shows once loaded";
    EXPECT_EQ(s.allocationsOver(240), 0);
}

TEST(AdsFrame, APlayingVideoCardAllocatesNothing) {
    AdsScene s;
    s.run(160);  // the video network's placements load in 2 s
    s.manager->ShowKestroAd();
    s.run(5);
    ASSERT_TRUE(s.network->isShowingCard());
    // The seconds ticking down and the bar filling, before and after the skip button appears at 5 s.
    EXPECT_EQ(s.allocationsOver(240), 0);
    s.run(60);
    EXPECT_EQ(s.allocationsOver(240), 0);
    EXPECT_TRUE(s.network->isShowingCard());
}

}  // namespace
