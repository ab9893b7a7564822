#pragma once
// A buried mine: goes off when something with a rigid body or a damage
// receiver steps into its trigger, or when it is shot or caught in a blast.

#include "kit/props/exploding_prop.h"

namespace kit {

class MineExplosion : public ExplodingProp {
    DH_COMPONENT(MineExplosion)
public:
    void ApplyDamage(float damage);
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<MineExplosion>& d);
};

}  // namespace kit
