#pragma once
// One text of the thirst overlay: shows `thirstGui` as "Thirst: N".

#include "engine/core/describe.h"
#include "kit/hud/vital_text.h"

namespace kit {

class ThirstText : public VitalText {
    DH_COMPONENT(ThirstText)
public:
    ThirstText() : VitalText("Thirst") {}

    float thirstGui = 0.0f;

    static void describe(engine::Describe<ThirstText>& d);

protected:
    float shownValue() const override { return thirstGui; }
};

}  // namespace kit
