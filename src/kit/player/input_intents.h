/*
 * Holds one frame's controls as plain values, with no logic of its own. The defaults mean a
 * control at rest, so a reader that runs before the first write sees no movement and nothing
 * pressed. MouseLook takes the look pair, and MovementController takes the move pair and some of
 * the flags; both only read.
 */
#pragma once
// The frame's input intents as the kit's parts read them (movement, look,
// sights, camera, weapons). The game's input mapper derives from this and
// writes them each frame before any reader updates.

#include "engine/core/describe.h"

namespace kit {

class InputIntents : public engine::Component {
    DH_COMPONENT(InputIntents)
public:
    // MovementController limits both move values to -1..1 and takes a value that is not finite as
    // 0.
    float moveX = 0.0f;  // strafe
    float moveY = 0.0f;  // forward
    // Look values are not limited to -1..1. With MouseLook's defaults one unit turns 4 * 0.5 * 1 =
    // 2 degrees, with no frame time applied, so this is an amount per frame and not a rate.
    float lookX = 0.0f;  // yaw
    float lookY = 0.0f;  // pitch
    float mouseWheel = 0.0f;
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    bool fireHold = false;
    bool zoomHold = false;
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool firePress = false;
    bool zoomPress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    // Has to be let go before MovementController clears a cancelled sprint.
    bool sprintHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool deadzonePress = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;

    static void describe(engine::Describe<InputIntents>& d);
};

}  // namespace kit
