#pragma once
// Pieces the menu's panels and the level's screens share: the coin icon
// beside every balance, padlock overlays over locked things, dialogs and
// rows of buttons. Layouts are in the canvas's reference pixels (1280 x 720).

#include "content/ui/widgets.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace engine {
struct Picture;
}

namespace content::menu {

// Buttons stay above this strip, where the ad banner shows.
inline constexpr float kBannerStrip = 110.0f;
// At least 48 dp on a phone: the canvas's reference pixels are larger than dp.
inline constexpr glm::vec2 kButtonSize{200.0f, 72.0f};

struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* operation;
    engine::Value argument{};
};

// A centred row of buttons at height `y` above the bottom edge of `parent`.
void buttonRow(engine::World& world, engine::SceneObject& parent, engine::Component& target, float y,
               std::initializer_list<ButtonSpec> buttons, glm::vec2 size = kButtonSize);

// A gold coin drawn in code, centred at `place`.
engine::SceneObject& coinIcon(engine::World& world, engine::SceneObject& parent, const ui::Place& place);
// A balance label named "CoinsText" with the coin at its left.
engine::Label& balance(engine::World& world, engine::SceneObject& parent, const ui::Place& place);

// A greyed cover with a padlock over a locked thing; it catches the taps
// meant for what it covers. Calls `operation` when tapped, if given.
engine::SceneObject& padlockOverlay(engine::World& world, engine::SceneObject& parent, std::string name,
                                    const ui::Place& place, engine::Component* target = nullptr,
                                    std::string operation = {}, engine::Value argument = {});

// A dimmed full-screen panel with a box and its text; returns the panel.
// Buttons go into the child "Box".
engine::SceneObject& dialog(engine::World& world, engine::SceneObject& canvas, std::string name, std::string text);

std::shared_ptr<engine::Picture> coinPicture();
std::shared_ptr<engine::Picture> padlockPicture();

}  // namespace content::menu
