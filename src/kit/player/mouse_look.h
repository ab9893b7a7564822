#pragma once
// Mouse-look on the camera pivot: the look intents turn the pivot's parent
// (the player) about the up axis and tilt the pivot itself up and down,
// within the pitch limits. The yaw is read back from the parent every frame,
// so anything else that turns the player (a start point, a teleport) is where
// the next turn starts from; the pitch is kept here and clamped.

#include "engine/core/describe.h"

namespace kit {

class InputIntents;

class MouseLook : public engine::Component {
    DH_COMPONENT(MouseLook)
public:
    float sensitivity = 4.0f;     // the saved look setting (the game's default is 4)
    float degreesPerUnit = 0.5f;  // turn per look unit at sensitivity 1
    float minimumY = -85.0f;      // pitch limits, degrees (up is positive)
    float maximumY = 85.0f;
    float sensitivityMult = 1.0f;  // the sights lower it while aiming
    bool dzAiming = false;         // dead-zone aiming: the gun moves inside the view before the view turns
    float inputX = 0.0f;           // yaw, degrees
    float inputY = 0.0f;           // pitch, degrees; the weapons read it
    float recoilX = 0.0f;          // yaw kick still to apply, decays back
    float recoilY = 0.0f;          // pitch kick still to apply
    float recoilRecovery = 8.0f;   // share per second the kick returns

    // Turns the view to these angles at once (scripts, cut-ins).
    void setView(float yawDegrees, float pitchDegrees);

    void start() override;
    void update() override;

    static void describe(engine::Describe<MouseLook>& d);

private:
    void apply();
    engine::Ref<InputIntents> intents_;
    bool applied_ = false;
};

}  // namespace kit
