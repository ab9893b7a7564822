#pragma once
// Base of everything a canvas paints: given its rectangle, it draws itself.

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/painter.h"

namespace engine {

class Graphic : public Component {
public:
    bool drawsSomething() const override { return true; }
    virtual void paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const = 0;
};

inline Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
