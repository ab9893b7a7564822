#pragma once
// A full-screen tint that starts at a colour and fades to clear, then
// removes its object. Lives on a template that is copied for each hit; the
// template carries the ScreenOverlay it tints.

#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen_overlay.h"

#include <memory>

namespace kit {

class PainFlash : public engine::Component {
    DH_COMPONENT(PainFlash)
public:
    // Starts at the colour's alpha (clamped to 0..1) and reaches clear after `seconds`.
    void flash(engine::Color color, std::shared_ptr<engine::Picture> picture, float seconds);

    void update() override;

private:
    engine::Color color_ = engine::Color::clear();
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
    bool running_ = false;
    engine::Ref<engine::ScreenOverlay> overlay_;
};

}  // namespace kit
