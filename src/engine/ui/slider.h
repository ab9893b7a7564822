#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A finger on
// the track jumps the value there; a finger on the handle drags it without a
// jump. Values set by a finger land on a fine decimal step (a thousandth of
// the range's order of magnitude) so settings save as the numbers players
// see; wholeNumbers rounds to integers. The binding gets the new value and
// runs only on a change.
//
// setValue notifies like a finger does; the described field "value" is
// written without notifying (data files, scripts).

#include "engine/core/describe.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Slider : public Selectable {
    DH_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Color trackColor{0.2f, 0.2f, 0.2f, 0.8f};
    Color fillColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color handleColor = Color::white();
    UiCall onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    // The value a finger at window x sets, and where the handle of a value sits.
    float valueAt(float x, const PixelRect& rect) const;
    float handleX(float v, const PixelRect& rect) const;

    void pointerPressed(glm::vec2 at, const PixelRect& rect) override;
    void pointerDragged(glm::vec2 at, const PixelRect& rect, bool inside) override;
    void pointerReleased(glm::vec2 at, const PixelRect& rect, bool inside) override;
    void paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const override;

    static void describe(Describe<Slider>& d);

private:
    float clamped(float v) const;
    float grabOffset_ = 0.0f;  // finger to handle, when the handle was grabbed
};

}  // namespace engine
