#pragma once
// The first-person movement controller: what other components read from and
// write into it (the walking itself comes with the movement work).

#include "engine/core/describe.h"

namespace kit {

class MovementController : public engine::Component {
    DH_COMPONENT(MovementController)
public:
    bool holdingBreath = false;  // head under water
    bool drowning = false;
    float inputX = 0.0f;  // strafe intent, -1..1
    float inputY = 0.0f;  // forward intent, -1..1
    bool cancelSprint = false;

    static void describe(engine::Describe<MovementController>& d);
};

}  // namespace kit
