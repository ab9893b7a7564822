#pragma once
// A full-screen fade over a level: in (from the colour to clear) when a
// level opens, out (from clear to the colour) when it ends, where the
// covered screen is held a moment before the overlay goes. Lives on a
// template that is copied for each fade; it removes its copy when done.

#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/ui/screen_overlay.h"

namespace kit {

enum class FadeDirection { In, Out };

class LevelFade : public engine::Component {
    DH_COMPONENT(LevelFade)
public:
    void fade(engine::Color color, float seconds, FadeDirection direction);

    static constexpr float kHoldAfterFadeOut = 1.0f;

    void update() override;

private:
    engine::Color color_ = engine::Color::black();
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
    FadeDirection direction_ = FadeDirection::In;
    bool running_ = false;
    engine::Ref<engine::ScreenOverlay> overlay_;
};

}  // namespace kit
