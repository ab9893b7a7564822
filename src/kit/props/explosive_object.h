#pragma once
// An explosive barrel: shots and blasts wear its hit points down; at none it
// goes off. The level names its object "ExplosiveBarrel" (the automatic-fire
// probe fires at it as it does at deer).

#include "kit/props/exploding_prop.h"

namespace kit {

class ExplosiveObject : public ExplodingProp {
    DH_COMPONENT(ExplosiveObject)
public:
    float hitPoints = 30.0f;

    void ApplyDamage(float damage);

    static void describe(engine::Describe<ExplosiveObject>& d);
};

}  // namespace kit
