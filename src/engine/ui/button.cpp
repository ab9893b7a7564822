/*
 * Gives a button its colour and its click: a release inside the rectangle leads to click, which
 * invokes the binding with the object's name if the button is usable.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

Color Button::tint() const {
    // Disabled wins over pressed. Tints multiply, so a colour channel of 0.5 under a pressed 0.78
    // becomes 0.39.
    if (!interactable) return multiply(color, kDisabledTint);
    return pressedDown() ? multiply(color, pressedColor) : color;
}

bool Button::drawsSomething() const {
    return object().getComponent<Image>() == nullptr;
}

void Button::click() {
    if (usable()) onClick.invoke(object().name());
}

void Button::pointerReleased(glm::vec2, const PixelRect&, bool inside) {
    if (inside) click();
}

void Button::paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame&) const {
    if (object().getComponent<Image>()) return;  // the image shows the button
    Color c = tint();
    if (c.a > 0.0f) painter.fillRect(rect, c);
}

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable);
    d.field("color", &Button::color);
    d.field("pressedColor", &Button::pressedColor);
    d.method("Click", &Button::click);
}

}  // namespace engine
