#pragma once
// ImpactPuff: one impact effect lent from the pool (a puff of dirt or grass,
// wood chips, blood, a splash). Each time it is lent it starts small, grows
// and fades over its lifetime; the impact effects hand it back.

#include "engine/core/describe.h"
#include "engine/math/color.h"

namespace kit {

class ImpactPuff : public engine::Component {
    DH_COMPONENT(ImpactPuff)
public:
    float lifetime = 0.6f;
    float startScale = 0.3f;
    float endScale = 1.4f;
    engine::Color color = engine::Color::white();

    void onEnable() override;
    void update() override;

    static void describe(engine::Describe<ImpactPuff>& d);

private:
    void show(float age);
    float bornAt_ = 0.0f;
};

}  // namespace kit
