#pragma once
// The root of an interface. Its rectangle is the screen's safe area (or the
// whole screen), and it scales reference pixels so that a layout made for
// the reference resolution always fits: on wider or taller screens the
// canvas gains room rather than cutting anything off. Canvases draw in sort
// order; among equals, the one enabled first draws first (underneath).

#include "engine/core/describe.h"
#include "engine/ui/painter.h"
#include "engine/ui/screen.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

struct CanvasFrame {
    PixelRect rect;
    float scale = 1.0f;           // screen pixels per reference pixel
    float minimumTarget = 48.0f;  // smallest touch target, in screen pixels
};

class Canvas : public Component {
    DH_COMPONENT(Canvas)
public:
    static constexpr float kMinimumTargetDp = 48.0f;

    int sortOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // Off for full-bleed backgrounds that may run under a notch.
    bool fitSafeArea = true;

    CanvasFrame frame(const Screen& screen) const;
    std::uint64_t enableOrder() const { return enableOrder_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<Canvas>& d);

private:
    friend class UiSystem;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
