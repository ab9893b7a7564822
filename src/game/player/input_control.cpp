/*
 * Turns the virtual controls into the hold, press and axis fields that components such as
 * FPSPlayer read, and runs a few mission rules while the player fires. Each update first needs a
 * player that is not restarting, then reads directions, firing, zoom, d-pad, wheel and buttons.
 * CurrentWeapon and AutomaticFiring decide whether fireHold is set here or left to other code.
 * Firing by hand leads on to rules picked by the level number, which can queue a game over or
 * startle deer found by name or tag.
 */
#include "game/player/input_control.h"

#include "engine/core/world.h"
#include "engine/input/virtual_controls.h"
#include "game/player/fps_player.h"
#include "game/progress/extra_work.h"
#include "game/wildlife/dear_controller.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace game {

namespace {
constexpr std::array<const char*, 7> kStagNames = {"STAG 1", "STAG 2", "STAG 3", "STAG 4",
                                                   "STAG 5", "STAG 6", "STAG 7"};

// A dead deer keeps its death pose: no rule may make it walk or run again.
DearController* livingDeer(engine::SceneObject* object) {
    auto* deer = object ? object->getComponent<DearController>() : nullptr;
    // Null stands for no object, no DearController or a dead deer, so callers need only one test.
    return deer && !deer->die ? deer : nullptr;
}

void startle(DearController& deer) {
    deer.idle = false;
    deer.run = true;
}

// One d-pad axis: a press is true on the first frame a side is taken. Taking
// the other side straight away clears the old side's press too.
struct DpadSide {
    // These are references to InputControl's own fields, so readDpadAxis writes straight into
    // them. latch carries over between frames and tells a new press from a continued hold.
    bool& hold;
    bool& press;
    bool& latch;
};

void readDpadAxis(float value, DpadSide positive, DpadSide negative) {
    // The sign alone picks the side; there is no threshold. Three frames at 1 give press true,
    // false, false with hold true throughout, and a frame at 0 clears the latch so the next push
    // counts as a press again.
    DpadSide* taken = value > 0.0f ? &positive : value < 0.0f ? &negative : nullptr;
    DpadSide* other = value > 0.0f ? &negative : &positive;
    if (!taken) {
        for (DpadSide* side : {&positive, &negative}) side->hold = side->press = side->latch = false;
        return;
    }
    other->hold = false;
    other->press = false;
    other->latch = false;
    taken->hold = true;
    taken->press = !taken->latch;
    taken->latch = true;
}
}  // namespace

glm::vec2 InputControl::applyDeadzone(glm::vec2 stick, float deadzone) {
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return glm::vec2(0.0f);
    // A negative deadzone acts as 0, and one that is not finite acts as 1, which the next test
    // turns into no stick input at all.
    float zone = std::isfinite(deadzone) ? std::max(deadzone, 0.0f) : 1.0f;
    float length = glm::length(stick);
    // A zone of 1 or more would make the divisor below zero or negative, and a zero length would
    // divide zero by zero when the zone is 0.
    if (zone >= 1.0f || length < zone || length <= 0.0f) return glm::vec2(0.0f);
    // Rescaling from the zone's edge makes output start at 0 instead of jumping. With a zone of
    // 0.2, a stick at (0.6, 0) gives 0.4 / 0.8, so (0.5, 0). The direction is kept, and lengths
    // above 1 are not clamped.
    return stick / length * ((length - zone) / (1.0f - zone));
}

float InputControl::AccelerateInput(float input) {
    // The 0.25 and 4 cancel out, leaving the input squared with its sign kept, so small tilts turn
    // slowly. At a smoothed frame time of 1/60 s the last factors make 1: 0.5 gives 0.25 and -0.5
    // gives -0.25. At 1/30 s the result doubles, which keeps the turn per second even.
    return input * 0.25f * (std::fabs(input) * 4.0f) * time().smoothDeltaTime * 60.0f;
}

void InputControl::start() {
    FPSPlayerComponent = object().getComponent<FPSPlayer>();
}

bool InputControl::weaponIs(std::string_view pickupName) const {
    auto* weapon = CurrentWeapon.get();
    return weapon && weapon->name() == pickupName;
}

bool InputControl::manualFiring() const {
    // The bow is fired by hand even with AutomaticFiring on.
    return !AutomaticFiring || weaponIs("Pickup_Bow");
}

void InputControl::update() {
    auto* player = FPSPlayerComponent.get();
    if (!player || player->restarting) {
        // Returning here skips every read below, so the other fields keep their last values;
        // fireHold is cleared for these cases so that a shot is not held through a restart.
        if (!AutomaticFiring || weaponIs("Pickup_Bow") || weaponIs("Pickup_Grenade")) fireHold = false;
        return;
    }
    const engine::VirtualControls& c = world().controls();
    readDirections(c);
    readFiring(c);
    zoomHold = c.axisRaw("Xbox L Trigger") > kTriggerThreshold || c.button("Zoom");
    readDpad(c.axis("Xbox Dpad X"), c.axis("Xbox Dpad Y"));
    mouseWheel = c.axis("Mouse Scroll Wheel");
    readButtons(c);
}

void InputControl::readDirections(const engine::VirtualControls& c) {
    leftHold = c.button("Left");
    rightHold = c.button("Right");
    forwardHold = c.button("Forward");
    backHold = c.button("Back");
    // Opposite keys held together cancel out to 0, as if neither were down.
    moveXButton = leftHold == rightHold ? 0.0f : (rightHold ? 1.0f : -1.0f);
    moveYButton = forwardHold == backHold ? 0.0f : (forwardHold ? 1.0f : -1.0f);

    moveInput = applyDeadzone({c.axis("Joystick Move X"), c.axis("Joystick Move Y")}, deadzone);
    lookInput = applyDeadzone({c.axis("Joystick Look X"), c.axis("Joystick Look Y")}, deadzone);
    moveX = moveXButton + moveInput.x * kStickScale;
    moveY = moveYButton + moveInput.y * kStickScale;
    // Mouse movement is added as it comes; only the stick goes through AccelerateInput and its
    // frame-time scaling.
    lookX = c.axis("Mouse X") + AccelerateInput(lookInput.x);
    lookY = c.axis("Mouse Y") + AccelerateInput(lookInput.y);
}

void InputControl::readFiring(const engine::VirtualControls& c) {
    bool shooting = c.axisRaw("Xbox R Trigger") > kTriggerThreshold || c.button("Fire");
    bool grenade = weaponIs("Pickup_Grenade");
    if (!manualFiring()) return;  // the weapon's automatic-fire probe owns fireHold
    if (!shooting) {
        // With a grenade in hand fireHold is left alone both here and on a press, so its state is
        // managed elsewhere.
        if (!grenade) fireHold = false;
        return;
    }
    if (!grenade) fireHold = true;
    // This runs on every frame the trigger is held, not once per shot, so each rule has to
    // tolerate being repeated.
    runMissionRules();
}

void InputControl::runMissionRules() {
    engine::World& w = world();
    engine::SceneObject* managerObject = w.findWithTag("ScriptManager");
    auto* manager = managerObject ? managerObject->getComponent<ExtraWork>() : nullptr;
    if (!manager) return;

    if (manager->LevelNo == 6 && object().compareTag("Not Flesh")) {
        engine::SceneObject* playerObject = w.find("FPS Player");
        auto* fps = playerObject ? playerObject->getComponent<FPSPlayer>() : nullptr;
        // Holding fire for seconds must not stack up failure screens.
        if (fps && !fps->isCallPending("GameOverFunc")) fps->callLater("GameOverFunc", kNotFleshGameOverDelay);
    }
    if (manager->LevelNo == 8) startleStags(5);
    if (manager->LevelNo == 9) startleStags(7);
    if (manager->LevelNo == 7) raiseHerdAlarm();
}

void InputControl::startleStags(int lastStag) {
    // Names are numbered from 1 and the table from 0, so a lastStag of 5 covers STAG 1 to STAG 5.
    // It must not exceed 7, the table's size. Each stag is judged by its own distance, and one
    // that is not found is skipped.
    for (int i = 0; i < lastStag; ++i) {
        DearController* deer = livingDeer(world().find(kStagNames[static_cast<std::size_t>(i)]));
        if (deer && deer->distancecalculator < kAlarmDistance) startle(*deer);
    }
}

void InputControl::raiseHerdAlarm() {
    engine::World& w = world();
    engine::SceneObject* first = w.findWithTag("Flesh");
    auto* leader = first ? first->getComponent<DearController>() : nullptr;
    // Only the first tagged deer's distance is tested; once it is close enough, the whole living
    // herd runs, however far away the others are.
    if (!leader || leader->distancecalculator >= kAlarmDistance) return;
    std::vector<engine::SceneObject*> herd;
    w.findAllWithTag("Flesh", herd);
    for (engine::SceneObject* deer : herd)
        if (DearController* living = livingDeer(deer)) startle(*living);
    callLater("relaxnow", kRelaxDelay);
    // Leaving level 7 stops the alarm from repeating: with LevelNo at 1 no rule in runMissionRules
    // matches, so holding fire does not queue relaxnow again on the next frame.
    if (engine::SceneObject* managerObject = w.findWithTag("ScriptManager"))
        if (auto* manager = managerObject->getComponent<ExtraWork>()) manager->LevelNo = 1;
}

void InputControl::relaxnow() {
    std::vector<engine::SceneObject*> herd;
    // The herd is looked up afresh because the call comes after a delay, and deer that died
    // meanwhile must be left in their death pose.
    world().findAllWithTag("Flesh", herd);
    for (engine::SceneObject* object : herd) {
        if (DearController* deer = livingDeer(object)) {
            deer->run = false;
            deer->walk = true;
        }
    }
}

void InputControl::readDpad(float horizontal, float vertical) {
    // Positive values mean right on the horizontal axis and up on the vertical one.
    readDpadAxis(horizontal, {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate},
                 {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate});
    readDpadAxis(vertical, {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate},
                 {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate});
}

void InputControl::readButtons(const engine::VirtualControls& c) {
    // Press fields are rewritten on each full update, so a reader has to look at them in the same
    // frame. firePress is read whatever the weapon, unlike fireHold.
    firePress = c.buttonDown("Fire");
    zoomPress = c.buttonDown("Zoom");
    reloadPress = c.buttonDown("Reload");
    fireModePress = c.buttonDown("Fire Mode");
    jumpHold = c.button("Jump");
    jumpPress = c.buttonDown("Jump");
    crouchHold = c.button("Crouch");
    proneHold = c.button("Prone");
    sprintHold = c.button("Sprint");
    leanLeftHold = c.button("Lean Left");
    leanRightHold = c.button("Lean Right");
    useHold = c.button("Use");
    usePress = c.buttonDown("Use");
    usePressUp = c.buttonUp("Use");
    toggleCameraHold = c.button("Toggle Camera");
    toggleCameraDown = c.buttonDown("Toggle Camera");
    grenadeHold = c.button("Throw Grenade");
    meleePress = c.buttonDown("Melee Attack");
    flashlightPress = c.buttonDown("Toggle Flashlight");
    holsterPress = c.buttonDown("Holster Weapon");
    dropPress = c.buttonDown("Drop Weapon");
    bulletTimePress = c.buttonDown("Bullet Time");
    deadzonePress = c.buttonDown("Toggle Deadzone Aiming");
    helpPress = c.buttonDown("Help");
    menuPress = c.buttonDown("Main Menu");
    pausePress = c.buttonDown("Pause");
    selectNextPress = c.buttonDown("Select Next Weapon");
    selectPrevPress = c.buttonDown("Select Previous Weapon");
    selectGrenPress = c.buttonDown("Select Next Grenade");
    selectWeap1Press = c.buttonDown("Select Weapon 1");
    selectWeap2Press = c.buttonDown("Select Weapon 2");
    selectWeap3Press = c.buttonDown("Select Weapon 3");
    selectWeap4Press = c.buttonDown("Select Weapon 4");
    selectWeap5Press = c.buttonDown("Select Weapon 5");
    selectWeap6Press = c.buttonDown("Select Weapon 6");
    selectWeap7Press = c.buttonDown("Select Weapon 7");
    selectWeap8Press = c.buttonDown("Select Weapon 8");
    selectWeap9Press = c.buttonDown("Select Weapon 9");
    selectWeap0Press = c.buttonDown("Select Weapon 0");
}

void InputControl::describe(engine::Describe<InputControl>& d) {
    d.base<kit::InputIntents>();
    d.field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
    d.field("deadzone", &InputControl::deadzone);
    d.field("moveInput", &InputControl::moveInput);
    d.field("lookInput", &InputControl::lookInput);
    d.field("moveXButton", &InputControl::moveXButton);
    d.field("moveYButton", &InputControl::moveYButton);
    d.field("AutomaticFiring", &InputControl::AutomaticFiring);
    d.field("CurrentWeapon", &InputControl::CurrentWeapon);
    d.field("AutomaticFiringRaycastStartPoint", &InputControl::AutomaticFiringRaycastStartPoint);
    d.field("FireButton", &InputControl::FireButton);
    d.field("xbdpLstate", &InputControl::xbdpLstate);
    d.field("xbdpRstate", &InputControl::xbdpRstate);
    d.field("xbdpUstate", &InputControl::xbdpUstate);
    d.field("xbdpDstate", &InputControl::xbdpDstate);
    d.method("AccelerateInput", &InputControl::AccelerateInput);
    // raiseHerdAlarm passes this same string to callLater, so a rename has to change both.
    d.method("relaxnow", &InputControl::relaxnow);
}

}  // namespace game
