#pragma once
// The camera controller on the main camera: first or third person, how far
// the view sits from the eye, and the rig parts the weapons look up through
// it (the player object and the holder of all weapons).

#include "engine/core/describe.h"

namespace kit {

class CameraControl : public engine::Component {
    DH_COMPONENT(CameraControl)
public:
    bool thirdPersonActive = false;
    float zoomDistance = 0.0f;     // extra distance while zoomed
    float currentDistance = 0.0f;  // distance behind the eye right now (third person)
    bool rotating = false;         // the third-person view is swinging round
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::SceneObject> weaponObj;  // holds all weapons

    static void describe(engine::Describe<CameraControl>& d);
};

}  // namespace kit
