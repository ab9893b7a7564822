#pragma once
// InputControl: turns the virtual controls into the flat intents the player,
// the weapons, the camera and the movement read each frame. It sits on
// "FPS Player" before FPSPlayer, so it updates before the player and the
// weapons in every frame (the world updates in creation order).
//
// Held intents are true on every frame the control is down, pressed ones only
// on the frame it goes down. While the shoot control is held with manual
// firing it also runs the mission rules 6 to 9.

#include "engine/core/describe.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class VirtualControls;
}

namespace game {

class FPSPlayer;

class InputControl : public engine::Component {
    DH_COMPONENT(InputControl)
public:
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    float deadzone = 0.25f;
    glm::vec2 moveInput{0.0f};
    glm::vec2 lookInput{0.0f};
    float moveXButton = 0.0f;
    float moveYButton = 0.0f;
    float moveX = 0.0f;  // strafe
    float moveY = 0.0f;  // forward
    float lookX = 0.0f;  // yaw
    float lookY = 0.0f;  // pitch
    float mouseWheel = 0.0f;
    bool AutomaticFiring = true;
    engine::Ref<engine::SceneObject> CurrentWeapon;  // the current weapon's pickup template
    engine::Ref<engine::SceneObject> AutomaticFiringRaycastStartPoint;
    engine::Ref<engine::SceneObject> FireButton;  // the on-screen fire control
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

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

    // Look acceleration: v·|v| against a 60 frames-per-second reference.
    float AccelerateInput(float input);
    // Calms the herd after the mission-7 alarm.
    void relaxnow();

    // Radial dead zone, rescaled so the output starts at 0 on its edge. A dead
    // zone of 1 or more leaves the stick dead.
    static glm::vec2 applyDeadzone(glm::vec2 stick, float deadzone);

    static constexpr float kStickScale = 1.1f;
    static constexpr float kTriggerThreshold = 0.1f;
    static constexpr float kAlarmDistance = 70.0f;
    static constexpr float kRelaxDelay = 10.0f;
    static constexpr float kNotFleshGameOverDelay = 2.5f;

    void start() override;
    void update() override;

    static void describe(engine::Describe<InputControl>& d);

private:
    bool manualFiring() const;
    bool weaponIs(std::string_view pickupName) const;
    void readDirections(const engine::VirtualControls& c);
    void readFiring(const engine::VirtualControls& c);
    void readDpad(float horizontal, float vertical);
    void readButtons(const engine::VirtualControls& c);
    void runMissionRules();
    void startleStags(int lastStag);
    void raiseHerdAlarm();
};

}  // namespace game
