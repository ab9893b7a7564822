#pragma once
// A picture laid straight on the screen, outside any canvas: crosshair, hit
// marker, pain flash, fades. The object's position gives its centre in
// normalised screen coordinates (0..1, origin bottom-left); `screenSize` is a
// size in screen fractions (1, 1 covers the screen) and `pixelInset` adds a
// rectangle in pixels (y up) around that centre. So a crosshair is a zero
// screen size with an inset of (-w/2, -h/2, w, h), a fade a screen size of
// (1, 1) at (0.5, 0.5). Overlays draw under the canvases, in draw order.

#include "engine/core/describe.h"
#include "engine/ui/painter.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class ScreenOverlay : public Component {
    DH_COMPONENT(ScreenOverlay)
public:
    std::shared_ptr<Picture> picture;  // null: a plain rectangle
    Color color = Color::white();
    PixelRect pixelInset;
    glm::vec2 screenSize{0.0f, 0.0f};
    int drawOrder = 0;

    bool drawsSomething() const override { return true; }
    PixelRect screenRect(const Screen& screen) const;
    void paint(UiPainter& painter, const Screen& screen) const;
    std::uint64_t enableOrder() const { return enableOrder_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<ScreenOverlay>& d);

private:
    friend class UiSystem;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
