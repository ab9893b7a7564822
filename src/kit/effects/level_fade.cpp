/*
 * Drives the alpha of the ScreenOverlay on the same object: fade() arms the run, update() advances
 * it and finally destroys the whole object, so one copy serves one fade.
 */
#include "kit/effects/level_fade.h"

#include "engine/core/world.h"

#include <algorithm>

namespace kit {

void LevelFade::fade(engine::Color color, float seconds, FadeDirection direction) {
    color_ = color;
    seconds_ = seconds;
    elapsed_ = 0.0f;
    direction_ = direction;
    running_ = true;
    overlay_ = object().getComponent<engine::ScreenOverlay>();
    if (auto* overlay = overlay_.get()) {
        overlay->color = color_;
        overlay->color.a = direction == FadeDirection::In ? color_.a : 0.0f;
    }
}

void LevelFade::update() {
    if (!running_) return;
    elapsed_ += time().deltaTime;
    // A length of zero or less counts as finished at once, which also avoids dividing by zero.
    float progress = seconds_ > 0.0f ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    float cover = direction_ == FadeDirection::In ? 1.0f - progress : progress;
    if (auto* overlay = overlay_.get()) overlay->color.a = color_.a * cover;
    // A fade-out holds the covered screen a moment before letting go.
    float end = seconds_ + (direction_ == FadeDirection::Out ? kHoldAfterFadeOut : 0.0f);
    // A 2 second fade-out is fully covered at 2 and removed at 3.
    if (elapsed_ >= end) {
        running_ = false;
        world().destroy(object());
    }
}

}  // namespace kit
