/*
 * Lays out a settings panel that can serve different owners: the component to call and the names
 * of its operations are passed in. Captions and controls share a row number that sets their
 * height. The caller gets pointers to the panel and its controls. Only the toggle and the two
 * buttons are wired to the target here, so slider values have to be read through those pointers.
 */
#include "content/menu/settings_panel.h"

#include "content/ui/widgets.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace content {

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kRowHeight = 90.0f;
constexpr float kFirstRowY = 170.0f;

// Row 0 is 170 above the middle and each row is 90 lower, so row 3 is at -100.
float rowY(int row) {
    return kFirstRowY - kRowHeight * static_cast<float>(row);
}

// The text spans -460 to -140, clear of the sliders, which begin at -90.
void caption(engine::World& world, engine::SceneObject& panel, int row, const char* text) {
    ui::label(world, panel, std::string(text) + " Caption", text, {kCentre, {-300.0f, rowY(row)}, {320.0f, 60.0f}},
              32.0f, engine::TextAlign::MiddleLeft);
}

engine::Slider& slider(engine::World& world, engine::SceneObject& panel, const char* name, int row, float min,
                       float max) {
    engine::SceneObject& object = world.createObject(name, &panel);
    object.addComponent<engine::UiRect>().place(kCentre, {170.0f, rowY(row)}, {520.0f, 56.0f});
    auto& s = object.addComponent<engine::Slider>();
    s.minValue = min;
    s.maxValue = max;
    // Starts at the maximum until the owner puts its own value in.
    s.value = max;
    s.fillColor = ui::kButtonColor;
    return s;
}
}  // namespace

SettingsPanel buildSettingsPanel(engine::World& world, engine::SceneObject& parent, engine::Component& target,
                                 const SettingsOperations& operations) {
    SettingsPanel p;
    engine::SceneObject& panel = ui::panel(world, parent, "SettingPanel", {0.03f, 0.05f, 0.03f, 0.96f});
    // The result only points at objects created in the world, so it must not be used after they
    // are gone.
    p.panel = &panel;
    ui::label(world, panel, "Title", "Settings", {kTop, {0.0f, -60.0f}, {800.0f, 70.0f}}, 52.0f);

    caption(world, panel, 0, "Music");
    p.music = &slider(world, panel, "MusicSlider", 0, 0.0f, 1.0f);
    caption(world, panel, 1, "Sound");
    p.sound = &slider(world, panel, "SoundSlider", 1, 0.0f, 1.0f);
    caption(world, panel, 2, "Look sensitivity");
    p.sensitivity = &slider(world, panel, "SensitivitySlider", 2, kSensitivityMin, kSensitivityMax);

    caption(world, panel, 3, "Automatic firing");
    engine::SceneObject& toggleObject = world.createObject("AutomaticFiringToggle", &panel);
    toggleObject.addComponent<engine::UiRect>().place(kCentre, {-60.0f, rowY(3)}, {64.0f, 64.0f});
    p.automaticFiring = &toggleObject.addComponent<engine::Toggle>();
    p.automaticFiring->onValueChanged.target = target;
    p.automaticFiring->onValueChanged.operation = operations.toggleChanged;

    // Both buttons stay clear of the banner strip at the bottom.
    engine::Value backArgument;
    // An empty argument leaves the Value at its default instead of passing an empty text.
    if (!operations.backArgument.empty()) backArgument = engine::Value::fromText(operations.backArgument);
    // Centred at 190 and 72 high, the buttons end 154 above the bottom edge, over the strip of
    // 110. Their centres at -150 and 150 leave 60 between them.
    ui::button(world, panel, "DefaultButton", "Defaults", {{0.5f, 0.0f}, {-150.0f, 190.0f}, {240.0f, 72.0f}}, target,
               operations.defaults);
    ui::button(world, panel, "SettingBackButton", "Back", {{0.5f, 0.0f}, {150.0f, 190.0f}, {240.0f, 72.0f}}, target,
               operations.back, backArgument);
    // Hidden last, once everything is in place; the owner activates it to open the settings.
    panel.setActive(false);
    return p;
}

}  // namespace content
