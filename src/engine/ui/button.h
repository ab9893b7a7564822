#pragma once
// A button: a tap that starts and ends on it calls its binding with the
// button's constant argument. Its colours tint the Image on the same object;
// a button without an Image paints a plain rectangle in them.

#include "engine/core/describe.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Button : public Selectable {
    DH_COMPONENT(Button)
public:
    Color color = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    UiCall onClick;

    Color tint() const override;
    // Only when it paints itself; otherwise its Image is what shows.
    bool drawsSomething() const override;
    // Calls the binding now, as a completed tap does (only when usable).
    void click();

    void pointerReleased(glm::vec2 at, const PixelRect& rect, bool inside) override;
    void paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const override;

    static void describe(Describe<Button>& d);
};

}  // namespace engine
