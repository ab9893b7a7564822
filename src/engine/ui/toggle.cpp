/*
 * Flips its state on release rather than on press, so a finger that slides off before lifting
 * changes nothing. Painting reads the pressed state and the tint to darken the box and check while
 * held.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"

#include <algorithm>

namespace engine {

void Toggle::setIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    // Runs after the state is stored, so a handler reading isOn sees the new one.
    onValueChanged.invoke(Value::fromBool(isOn), object().name());
}

void Toggle::pointerReleased(glm::vec2, const PixelRect&, bool inside) {
    if (inside && usable()) setIsOn(!isOn);
}

void Toggle::paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame&) const {
    Color t = pressedDown() ? multiply(tint(), {0.78f, 0.78f, 0.78f, 1.0f}) : tint();
    float side = std::min(rect.width, rect.height);
    PixelRect box{rect.x, rect.y + (rect.height - side) * 0.5f, side, side};
    painter.fillRect(box, multiply(boxColor, t));
    if (!isOn) return;
    // A 40 pixel box gets a margin of 8 and a 24 pixel check.
    float inset = side * 0.2f;
    painter.fillRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, multiply(checkColor, t));
}

void Toggle::describe(Describe<Toggle>& d) {
    d.field("isOn", &Toggle::isOn);
    d.field("value", &Toggle::isOn);
    d.field("interactable", &Toggle::interactable);
    d.method("SetIsOn", &Toggle::setIsOn);
}

}  // namespace engine
