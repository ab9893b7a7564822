// FPSPlayer's health readouts: the overlay texts and the "PlayerHealth"
// label, tinted as health runs low.

#include "engine/core/world.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "game/player/fps_player.h"
#include "kit/hud/health_text.h"
#include "kit/hud/label_text.h"

namespace game {

namespace {
constexpr float kCriticalHealth = 25.0f;
constexpr float kLowHealth = 40.0f;
}  // namespace

void FPSPlayer::updateHealthDisplay(float shownHealth) {
    auto rounded = [](float v) { return static_cast<float>(engine::roundHalfEven(v)); };
    // The first text gets the caller's shownHealth, the second text and the label get hitPoints,
    // so the readouts can differ.
    if (auto* text = HealthText.get()) text->healthGui = rounded(shownHealth);
    if (HealthText2.size() > 1)
        if (auto* second = HealthText2[1].get()) second->healthGui = rounded(hitPoints);
    if (auto* readout = PlayerHealth.get())
        kit::setNumber(readout->getComponent<engine::Label>(), engine::roundHalfEven(hitPoints));

    engine::Color color = engine::Color::white();
    // The unrounded hit points pick the colour, and both limits are inclusive: 25 is red and 40 is
    // yellow, while 25.4 reads 25 on the label yet is yellow. Above 40 the label takes the health
    // text's own colour, or stays white without one.
    if (hitPoints <= kCriticalHealth)
        color = engine::Color::red();
    else if (hitPoints <= kLowHealth)
        color = engine::Color::yellow();
    else if (auto* text = HealthText.get())
        color = text->textColor;
    kit::setColor(healthGuiText.get(), color);
}

}  // namespace game
