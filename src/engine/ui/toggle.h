#pragma once
// An on/off switch: a tap flips it. The binding gets the new state and runs
// only when the state changes. Paints a box with a check at the left of its
// rect; put a Label beside it for the text.
//
// setIsOn notifies like a tap does; the described fields "isOn" and "value"
// (the same state, the name scripts read) are written without notifying.

#include "engine/core/describe.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Toggle : public Selectable {
    DH_COMPONENT(Toggle)
public:
    bool isOn = true;
    Color boxColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color checkColor{0.1f, 0.6f, 0.2f, 1.0f};
    UiCall onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }

    void pointerReleased(glm::vec2 at, const PixelRect& rect, bool inside) override;
    void paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const override;

    static void describe(Describe<Toggle>& d);
};

}  // namespace engine
