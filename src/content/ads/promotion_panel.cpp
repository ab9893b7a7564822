/*
 * Builds the panel as a child of the main panel, with its image, its tap button and the CompanyAds
 * component that holds the games. Taps reach that component by operation name, from the panel
 * itself and from its X button. A load error is logged and building goes on; with no games the
 * panel exists but is inactive.
 */
#include "content/ads/promotion_panel.h"

#include "content/ads/ads_data.h"
#include "content/ads/creatives.h"
#include "content/ui/widgets.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/company_ads.h"

namespace content {

namespace {
// The game pictures below are drawn at this same size; change both together or they will be
// stretched.
constexpr glm::vec2 kPanelSize{300.0f, 170.0f};
constexpr glm::vec2 kPanelPosition{-175.0f, -20.0f};  // from the main panel's right middle
}  // namespace

engine::SceneObject& buildPromotionPanel(engine::World& world, engine::SceneObject& mainPanel) {
    AdsData data = loadAdsFile();
    if (!data.error.empty()) engine::log::error("{} (the promotion panel shows no games)", data.error);

    engine::SceneObject& panel = world.createObject("PromotionPanel", &mainPanel);
    panel.addComponent<engine::UiRect>().place({1.0f, 0.5f}, kPanelPosition, kPanelSize);
    panel.addComponent<engine::Image>();
    auto& ads = panel.addComponent<game::CompanyAds>();
    auto& button = panel.addComponent<engine::Button>();
    button.color = engine::Color::white();
    button.onClick.target = ads;
    button.onClick.operation = "GoToStoreButton";
    for (const AdArt& game : data.promotedGames) {
        // Both lists grow together, so one index means the same game in each. An unknown picture
        // name adds a null entry rather than shifting the rest.
        ads.GameImages.push_back(drawCreative(game.picture, 300, 170));
        ads.GameLinks.push_back(game.link);
    }
    if (!ads.GameImages.empty())
        panel.getComponent<engine::Image>()->picture = ads.GameImages.front();
    else
        panel.setActive(false);  // the panel needs at least one game

    ui::label(world, panel, "PromotionCaption", "More games", {{0.5f, 1.0f}, {0.0f, 16.0f}, {300.0f, 30.0f}}, 22.0f);
    engine::Button& close = ui::button(world, panel, "PromotionClose", "X",
                                       {{1.0f, 1.0f}, {-18.0f, -18.0f}, {36.0f, 36.0f}}, ads, "closeAD");
    close.color = {0.92f, 0.92f, 0.92f, 1.0f};
    return panel;
}

}  // namespace content
