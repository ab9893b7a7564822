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
#include "kit/player/input_intents.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class VirtualControls;
}

namespace game {

class FPSPlayer;

class InputControl : public kit::InputIntents {
    DH_COMPONENT(InputControl)
public:
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    float deadzone = 0.25f;
    glm::vec2 moveInput{0.0f};
    glm::vec2 lookInput{0.0f};
    float moveXButton = 0.0f;
    float moveYButton = 0.0f;
    bool AutomaticFiring = true;
    engine::Ref<engine::SceneObject> CurrentWeapon;  // the current weapon's pickup template
    engine::Ref<engine::SceneObject> AutomaticFiringRaycastStartPoint;
    engine::Ref<engine::SceneObject> FireButton;  // the on-screen fire control
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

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
