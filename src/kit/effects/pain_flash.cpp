/*
 * Tints the overlay at full strength in flash(), then lets update() lower its alpha in a straight
 * line until the object is destroyed.
 */
#include "kit/effects/pain_flash.h"

#include "engine/core/world.h"

#include <algorithm>

namespace kit {

void PainFlash::flash(engine::Color color, std::shared_ptr<engine::Picture> picture, float seconds) {
    color_ = color;
    color_.a = std::clamp(color.a, 0.0f, 1.0f);
    seconds_ = seconds;
    elapsed_ = 0.0f;
    running_ = true;
    overlay_ = object().getComponent<engine::ScreenOverlay>();
    if (auto* overlay = overlay_.get()) {
        overlay->picture = std::move(picture);
        overlay->color = color_;
    }
}

void PainFlash::update() {
    if (!running_) return;
    elapsed_ += time().deltaTime;
    float left = seconds_ > 0.0f ? std::max(0.0f, 1.0f - elapsed_ / seconds_) : 0.0f;
    // Scaled from the stored starting alpha, not the overlay's current one, so frames do not
    // compound: 0.8 halfway through gives 0.4.
    if (auto* overlay = overlay_.get()) overlay->color.a = color_.a * left;
    if (left <= 0.0f) {
        running_ = false;
        world().destroy(object());
    }
}

}  // namespace kit
