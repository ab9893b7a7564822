/*
 * Multiplies the image's colour by the tint of an enabled Selectable on the same object, then
 * hands the rectangle to the painter unless the result is fully transparent.
 */
#include "engine/ui/image.h"

#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"

namespace engine {

void Image::paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame&) const {
    Color c = color;
    if (const auto* widget = object().getComponent<Selectable>(); widget && widget->enabled())
        c = multiply(c, widget->tint());
    if (c.a <= 0.0f) return;
    painter.drawPicture(rect, picture, c);
}

void Image::describe(Describe<Image>& d) {
    d.field("color", &Image::color);
    d.field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
