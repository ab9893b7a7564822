/*
 * Passes the text to the painter with its size turned from reference into screen pixels by the
 * canvas scale: 24 at scale 2 draws at 48.
 */
#include "engine/ui/label.h"

namespace engine {

void Label::paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const {
    if (text.empty() || color.a <= 0.0f) return;
    painter.drawText(rect, text, fontSize * frame.scale, color, alignment, wrap);
}

void Label::describe(Describe<Label>& d) {
    d.field("text", &Label::text);
    d.field("fontSize", &Label::fontSize);
    d.field("color", &Label::color);
    d.field("alignment", &Label::alignment);
    d.field("wrap", &Label::wrap);
}

}  // namespace engine
