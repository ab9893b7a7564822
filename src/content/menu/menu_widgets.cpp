/*
 * Builds the small pieces that menu panels are put together from, and paints the coin and padlock
 * pictures they use. Each picture is described by a function from a point in a -1 to 1 square to a
 * colour, sampled once per pixel and kept for later calls. The builders create objects under a
 * given parent and return the part a caller goes on to use.
 */
#include "content/menu/menu_widgets.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/ui_rect.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace content::menu {

namespace {
constexpr int kIconPixels = 64;

// Four bytes a pixel, row after row: in a picture 64 wide, pixel (1, 1) starts at byte (64 + 1) *
// 4 = 260. Nothing is clamped, so x and y must lie inside the picture and the channels between 0
// and 1.
void putPixel(engine::Picture& p, int x, int y, engine::Color c) {
    auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    p.rgba[i + 0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
    p.rgba[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
    p.rgba[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
    p.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(c.a * 255.0f));
}

// Pixel centre in -1..1, y up.
glm::vec2 unit(int x, int y) {
    // Half the picture is 32 pixels, so column 0 maps to (0.5 - 32) / 32 = -0.984 and column 63 to
    // 0.984. Row 0 is the top and maps to y = 0.984.
    float h = 0.5f * kIconPixels;
    return {(static_cast<float>(x) + 0.5f - h) / h, (h - static_cast<float>(y) - 0.5f) / h};
}

// One sample at each pixel's centre decides its colour, so edges are hard, without blending.
template <typename Shade>
std::shared_ptr<engine::Picture> paint(Shade shade) {
    auto p = engine::Picture::make(kIconPixels, kIconPixels);
    for (int y = 0; y < kIconPixels; ++y)
        for (int x = 0; x < kIconPixels; ++x) putPixel(*p, x, y, shade(unit(x, y)));
    return p;
}
}  // namespace

std::shared_ptr<engine::Picture> coinPicture() {
    // Painted on the first call and shared from then on, so changing the returned picture would
    // change every coin. The radius tests run from the outside in, and each relies on the ones
    // before it.
    static const std::shared_ptr<engine::Picture> picture = paint([](glm::vec2 u) {
        float r = glm::length(u);
        if (r > 0.95f) return engine::Color::clear();
        if (r > 0.8f) return engine::Color{0.72f, 0.5f, 0.08f, 1.0f};  // rim
        // A raised centre: lighter towards the top left.
        float light = 0.85f + 0.15f * (u.y - u.x) * 0.5f;
        // A thin darker ring set into the face. The light factor is 0.94 at (-0.6, 0.6) and 0.76
        // at the opposite point (0.6, -0.6).
        if (r < 0.45f && r > 0.33f) return engine::Color{0.8f * light, 0.6f * light, 0.1f, 1.0f};
        return engine::Color{1.0f * light, 0.8f * light, 0.2f * light, 1.0f};
    });
    return picture;
}

std::shared_ptr<engine::Picture> padlockPicture() {
    static const std::shared_ptr<engine::Picture> picture = paint([](glm::vec2 u) {
        const engine::Color metal{0.85f, 0.85f, 0.8f, 1.0f};
        // Body: a rounded block in the lower half.
        if (std::abs(u.x) < 0.6f && u.y < 0.1f && u.y > -0.85f) {
            // The keyhole.
            if (glm::length(u - glm::vec2(0.0f, -0.3f)) < 0.12f) return engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
            // The slot below the round hole, reaching down to -0.6. Both must be tested before the
            // metal is returned, or the body would cover them.
            if (std::abs(u.x) < 0.05f && u.y < -0.3f && u.y > -0.6f) return engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
            return metal;
        }
        // Shackle: a ring above the body.
        float r = glm::length(u - glm::vec2(0.0f, 0.15f));
        // The ring is centred at 0.15, slightly above the body's top at 0.1, and cut off there, so
        // it seems to stand on the block. It reaches up to 0.6.
        if (u.y >= 0.1f && r > 0.3f && r < 0.45f) return metal;
        return engine::Color::clear();
    });
    return picture;
}

void buttonRow(engine::World& world, engine::SceneObject& parent, engine::Component& target, float y,
               std::initializer_list<ButtonSpec> buttons, glm::vec2 size) {
    constexpr float kGap = 16.0f;
    float count = static_cast<float>(buttons.size());
    // Places the first centre so that the row is symmetric: five buttons 190 wide step by 206 and
    // run from -412 to 412. A single button lands at 0, and an empty list makes nothing.
    float x = -0.5f * (count - 1.0f) * (size.x + kGap);
    for (const ButtonSpec& b : buttons) {
        ui::button(world, parent, b.name, b.caption, {{0.5f, 0.0f}, {x, y}, size}, target, b.operation, b.argument);
        x += size.x + kGap;
    }
}

engine::SceneObject& coinIcon(engine::World& world, engine::SceneObject& parent, const ui::Place& place) {
    engine::SceneObject& icon = world.createObject("CoinIcon", &parent);
    icon.addComponent<engine::UiRect>().place(place.anchor, place.position, place.size);
    auto& image = icon.addComponent<engine::Image>();
    image.picture = coinPicture();
    image.raycastTarget = false;
    return icon;
}

engine::Label& balance(engine::World& world, engine::SceneObject& parent, const ui::Place& place) {
    // The place given is the label's alone; the coin goes outside it on the left, so callers must
    // leave room. For a label 160 by 56 the coin is 44.8 across, centred 124.8 left of the label's
    // centre, which leaves a gap of 22.4.
    glm::vec2 iconSize{place.size.y * 0.8f, place.size.y * 0.8f};
    coinIcon(world, parent,
             {place.anchor, place.position - glm::vec2(0.5f * place.size.x + iconSize.x, 0.0f), iconSize});
    return ui::label(world, parent, "CoinsText", "0", place, 0.7f * place.size.y, engine::TextAlign::MiddleLeft);
}

engine::SceneObject& padlockOverlay(engine::World& world, engine::SceneObject& parent, std::string name,
                                    const ui::Place& place, engine::Component* target, std::string operation,
                                    engine::Value argument) {
    engine::SceneObject& cover = world.createObject(std::move(name), &parent);
    cover.addComponent<engine::UiRect>().place(place.anchor, place.position, place.size);
    // Greyed: with a button the button's colours tint the cover, otherwise the image's own colour does.
    auto& coverImage = cover.addComponent<engine::Image>();
    coverImage.color = target ? engine::Color::white() : engine::Color{0.15f, 0.15f, 0.15f, 0.8f};
    // Without a target there is no button, and the operation and argument are ignored.
    if (target) {
        auto& button = cover.addComponent<engine::Button>();
        button.color = {0.15f, 0.15f, 0.15f, 0.8f};
        button.pressedColor = {0.25f, 0.25f, 0.25f, 0.85f};
        button.onClick.target = *target;
        button.onClick.operation = std::move(operation);
        button.onClick.argument = std::move(argument);
    }
    engine::SceneObject& lock = world.createObject("Padlock", &cover);
    // Sized from the shorter side so it fits any cover: 99.6 on a weapon tile of 166 by 210, 57.6
    // on a level button of 150 by 96.
    float side = std::min(place.size.x, place.size.y) * 0.6f;
    lock.addComponent<engine::UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {side, side});
    auto& image = lock.addComponent<engine::Image>();
    image.picture = padlockPicture();
    // Lets taps on the padlock through to the cover, which holds the button.
    image.raycastTarget = false;
    return cover;
}

// The panel is returned active, so a caller that wants it closed at first must hide it.
engine::SceneObject& dialog(engine::World& world, engine::SceneObject& canvas, std::string name, std::string text) {
    engine::SceneObject& panel = ui::panel(world, canvas, std::move(name), {0.0f, 0.0f, 0.0f, 0.6f});
    engine::SceneObject& box = ui::panel(world, panel, "Box", ui::kPanelColor);
    // Replaces the rectangle that ui::panel set up, which must therefore have added a UiRect. The
    // box is 720 by 320, raised 40 above the middle.
    box.getComponent<engine::UiRect>()->place({0.5f, 0.5f}, {0.0f, 40.0f}, {720.0f, 320.0f});
    ui::label(world, box, "Text", std::move(text), {{0.5f, 1.0f}, {0.0f, -80.0f}, {680.0f, 80.0f}}, 38.0f);
    return panel;
}

}  // namespace content::menu
