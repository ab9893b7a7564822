/*
 * Builds the object trees of the ad cards under the caller's canvas and wires their taps. Every
 * button gets the caller's target component with its own operation name, so the target can tell a
 * tap on the ad from a tap on close or skip. The two full-screen cards start from a shared backing
 * panel, while the banner makes its own small root. Callers get references or plain pointers to
 * objects made in the canvas's world; the builder keeps no state between calls.
 */
#include "content/ads/ad_cards.h"

#include "content/ui/widgets.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

namespace content {

namespace {

constexpr engine::Color kCardBackground{0.04f, 0.05f, 0.04f, 1.0f};
constexpr engine::Color kBannerBackground{0.1f, 0.16f, 0.1f, 1.0f};
constexpr engine::Color kTagColor{0.98f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kBarBack{0.2f, 0.2f, 0.2f, 1.0f};

// Adds the creative's picture to parent, placed by anchors as shares of the parent. The insets are
// left, bottom, right and top. The last two are negated for offsetMax, so a positive inset pulls
// an edge inwards and a negative one pushes it outwards.
engine::Image& picture(engine::World& world, engine::SceneObject& parent, const game::HouseCreative& creative,
                       glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 insets = {}) {
    engine::SceneObject& object = world.createObject("Creative", &parent);
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.offsetMin = {insets.x, insets.y};
    rect.offsetMax = {-insets.z, -insets.w};
    auto& image = object.addComponent<engine::Image>();
    image.picture = creative.picture;
    image.raycastTarget = false;  // the card's own button takes the tap
    return image;
}

// The little "Ad" mark every ad carries, in a corner of `parent`.
void adMark(engine::World& world, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, float size) {
    // The box grows with the font size: size 14 gives 28 by 18.2, and size 22 gives 44 by 28.6.
    ui::label(world, parent, "AdMark", "Ad", {anchor, offset, {size * 2.0f, size * 1.3f}}, size).color = kTagColor;
}

// Makes the backing panel of a full-screen card. With a tapOperation the whole panel becomes a
// button; with null it gets none, which is how the video card avoids reporting taps on its
// background.
engine::SceneObject& fullCard(engine::World& world, engine::SceneObject& canvas, std::string name,
                              engine::Component& target, const char* tapOperation) {
    engine::SceneObject& card = ui::panel(world, canvas, std::move(name), kCardBackground);
    if (tapOperation) {
        auto& button = card.addComponent<engine::Button>();
        button.color = engine::Color::white();
        // The same colour as the normal state, so pressing anywhere on the card does not tint the
        // whole panel.
        button.pressedColor = engine::Color::white();
        button.onClick.target = target;
        button.onClick.operation = tapOperation;
    }
    return card;
}

}  // namespace

engine::SceneObject& HouseAdCards::banner(engine::SceneObject& canvas, const game::HouseCreative& creative,
                                          game::AdSize /*size*/, engine::Component& target) {
    engine::World& world = canvas.world();
    engine::SceneObject& root = world.createObject("AdBanner", &canvas);
    // The banner is 320 by 50 at the bottom centre, whatever AdSize the caller asks for.
    root.addComponent<engine::UiRect>().place({0.5f, 0.0f}, {0.0f, 0.0f}, {320.0f, 50.0f}, {0.5f, 0.0f});
    root.addComponent<engine::Image>().color = kBannerBackground;
    auto& button = root.addComponent<engine::Button>();
    button.color = engine::Color::white();
    button.onClick.target = target;
    button.onClick.operation = game::kBannerTapped;
    // A square of the picture on the left, the title beside it.
    picture(world, root, creative, {0.0f, 0.0f}, {0.0f, 1.0f}, {2.0f, 2.0f, -76.0f, 2.0f});
    engine::SceneObject& title = world.createObject("Title", &root);
    title.addComponent<engine::UiRect>().stretch(84.0f, 2.0f, 30.0f, 2.0f);
    auto& label = title.addComponent<engine::Label>();
    label.text = creative.title;
    label.fontSize = 17.0f;
    label.alignment = engine::TextAlign::MiddleLeft;
    label.wrap = false;
    adMark(world, root, {1.0f, 1.0f}, {-16.0f, -10.0f}, 14.0f);
    return root;
}

game::InterstitialCardParts HouseAdCards::interstitial(engine::SceneObject& canvas, const game::HouseCreative& creative,
                                                       engine::Component& target) {
    engine::World& world = canvas.world();
    game::InterstitialCardParts parts;
    engine::SceneObject& card = fullCard(world, canvas, "InterstitialCard", target, game::kInterstitialTapped);
    parts.card = &card;
    // The anchors span 0.7 of the card both ways, so the picture keeps the card's own proportions.
    // Changing one span without the other would stretch it.
    picture(world, card, creative, {0.15f, 0.18f}, {0.85f, 0.88f});  // 16:9 on the reference screen
    ui::label(world, card, "Title", creative.title, {{0.5f, 0.0f}, {0.0f, 75.0f}, {1000.0f, 60.0f}}, 44.0f);
    adMark(world, card, {0.0f, 1.0f}, {40.0f, -30.0f}, 22.0f);
    // Has its own operation, so closing is not reported as a tap on the ad, although the card
    // around it is a button too.
    engine::Button& close =
        ui::button(world, card, "InterstitialClose", "X", {{1.0f, 1.0f}, {-50.0f, -45.0f}, {64.0f, 64.0f}}, target,
                   game::kInterstitialCloseTapped);
    close.color = {0.92f, 0.92f, 0.92f, 1.0f};
    parts.close = &close.object();
    return parts;
}

// The rewarded flag adds the note about coins and changes nothing else: the skip button is built
// in both cases, and when to show it is left to the caller through parts.skip.
game::VideoCardParts HouseAdCards::video(engine::SceneObject& canvas, const game::HouseCreative& creative,
                                         bool rewarded, engine::Component& target) {
    engine::World& world = canvas.world();
    game::VideoCardParts parts;
    engine::SceneObject& card = fullCard(world, canvas, "VideoCard", target, nullptr);
    card.getComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 1.0f};
    parts.card = &card;
    // Spans 0.72 of the card both ways, for the same reason as in the interstitial.
    picture(world, card, creative, {0.14f, 0.2f}, {0.86f, 0.92f});  // 16:9 on the reference screen
    ui::label(world, card, "Title", creative.title, {{0.5f, 0.0f}, {0.0f, 95.0f}, {1000.0f, 50.0f}}, 38.0f);
    // The amount is fixed in this text, so a change to the reward itself has to be repeated here.
    if (rewarded)
        ui::label(world, card, "RewardNote", "Watch to the end to earn 10 coins",
                  {{0.5f, 1.0f}, {0.0f, -28.0f}, {800.0f, 40.0f}}, 26.0f)
            .color = kTagColor;
    adMark(world, card, {0.0f, 1.0f}, {40.0f, -30.0f}, 22.0f);

    engine::SceneObject& bar = ui::panel(world, card, "VideoProgress", kBarBack);
    bar.getComponent<engine::UiRect>()->place({0.5f, 0.0f}, {0.0f, 40.0f}, {1100.0f, 12.0f});
    bar.getComponent<engine::Image>()->raycastTarget = false;
    engine::SceneObject& fill = ui::panel(world, bar, "VideoProgressFill", kTagColor);
    auto* fillRect = fill.getComponent<engine::UiRect>();
    // The fill starts with no width. Its right anchor is a share of the bar, so the holder of
    // parts.progress shows progress by raising anchorMax.x from 0 to 1: at 0.5 the fill covers 550
    // of the bar's 1100 units.
    fillRect->anchorMax.x = 0.0f;
    fill.getComponent<engine::Image>()->raycastTarget = false;
    parts.progress = fillRect;
    // The text is a starting value; the label is handed out so that the caller can count down in
    // it.
    parts.countdown =
        &ui::label(world, card, "VideoSeconds", "15", {{1.0f, 0.0f}, {-60.0f, 75.0f}, {80.0f, 40.0f}}, 28.0f);

    engine::Button& skip =
        ui::button(world, card, "VideoSkip", "Skip", {{1.0f, 1.0f}, {-90.0f, -45.0f}, {140.0f, 60.0f}}, target,
                   game::kVideoSkipTapped);
    skip.color = {0.92f, 0.92f, 0.92f, 1.0f};
    parts.skip = &skip.object();
    return parts;
}

}  // namespace content
