#pragma once
// One text of the hunger overlay: shows `hungerGui` as "Hunger: N".

#include "engine/core/describe.h"
#include "kit/hud/vital_text.h"

namespace kit {

class HungerText : public VitalText {
    DH_COMPONENT(HungerText)
public:
    HungerText() : VitalText("Hunger") {}

    float hungerGui = 0.0f;

    static void describe(engine::Describe<HungerText>& d);

protected:
    float shownValue() const override { return hungerGui; }
};

}  // namespace kit
