#pragma once
// An arrow from a drawn bow: the weapon sets how much of the draw it carries
// (extra damage and a speed factor) when it looses it; in flight the arrow
// turns to face where it goes. The game's catalogue has no bow, so what an
// arrow does on a hit is not built.

#include "engine/core/describe.h"

namespace kit {

class ArrowProjectile : public engine::Component {
    DH_COMPONENT(ArrowProjectile)
public:
    float damageAdd = 50.0f;     // extra damage of a full draw
    float damageAddAmt = 0.0f;   // extra damage of this shot
    float velFactor = 1.0f;      // share of a full draw's speed, 0..1
    int objectPoolIndex = 0;     // pool entry it came from
    float visibleDelay = 0.0f;   // seconds it stays hidden after leaving the bow
    float flightSeconds = 0.0f;  // since it was loosed

    // Makes it ready for a new shot before the weapon sets the draw values.
    void InitializeProjectile();

    void fixedUpdate() override;

    static void describe(engine::Describe<ArrowProjectile>& d);
};

}  // namespace kit
