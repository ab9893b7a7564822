#pragma once
// The camera controller on the main camera: first or third person, and how
// far the view sits from the eye.

#include "engine/core/describe.h"

namespace kit {

class CameraControl : public engine::Component {
    DH_COMPONENT(CameraControl)
public:
    bool thirdPersonActive = false;
    float zoomDistance = 0.0f;     // extra distance while zoomed
    float currentDistance = 0.0f;  // distance behind the eye right now (third person)

    static void describe(engine::Describe<CameraControl>& d);
};

}  // namespace kit
