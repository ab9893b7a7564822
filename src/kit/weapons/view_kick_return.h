#pragma once
// ViewKickReturn: on the main camera. Shots and hits kick the camera's local
// rotation; this eases it back to rest, so a kick is a jolt that settles
// rather than a permanent turn of the aim.

#include "engine/core/describe.h"

namespace kit {

class ViewKickReturn : public engine::Component {
    DH_COMPONENT(ViewKickReturn)
public:
    float returnRate = 9.0f;  // share per second of the kick that settles

    void lateUpdate() override;

    static void describe(engine::Describe<ViewKickReturn>& d);
};

}  // namespace kit
