#pragma once
// A picture (or a plain rectangle) filling its rect, tinted by `color` and by
// the state of a button, slider or toggle on the same object. As a raycast
// target it also stops taps from reaching what lies beneath (a dialog over a
// panel, a panel over the on-screen controls); turn that off for decoration.

#include "engine/core/describe.h"
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"

#include <memory>

namespace engine {

class Image : public Graphic {
    DH_COMPONENT(Image)
public:
    Color color = Color::white();
    std::shared_ptr<Picture> picture;  // null: a plain rectangle
    bool raycastTarget = true;

    void paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const override;

    static void describe(Describe<Image>& d);
};

}  // namespace engine
