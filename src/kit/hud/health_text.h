#pragma once
// One text of the health overlay: shows `healthGui` as "Health: N".

#include "engine/core/describe.h"
#include "kit/hud/vital_text.h"

namespace kit {

class HealthText : public VitalText {
    DH_COMPONENT(HealthText)
public:
    HealthText() : VitalText("Health") {}

    float healthGui = 100.0f;

    static void describe(engine::Describe<HealthText>& d);

protected:
    float shownValue() const override { return healthGui; }
};

}  // namespace kit
