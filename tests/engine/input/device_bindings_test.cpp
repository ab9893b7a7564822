// Keyboard, mouse and gamepad through the bindings table.

#include "input_rig.h"

#include <gtest/gtest.h>

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputEvent;
using engine::InputEventType;
using inputtest::InputRig;

namespace {

// The event carries the axis as a plain int, hence the cast. The value is passed on as given,
// without clamping.
InputEvent padAxis(GamepadAxis a, float v) {
    InputEvent e;
    e.type = InputEventType::GamepadAxis;
    e.axis = static_cast<int>(a);
    e.value = v;
    return e;
}

InputEvent padButton(GamepadButton b, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
    e.button = static_cast<int>(b);
    return e;
}

// Sets relative motion only; the pointer position keeps its default.
InputEvent mouseMotion(float dx, float dy) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.dx = dx;
    e.dy = dy;
    return e;
}

}  // namespace

// The names the game reads; a missing one would read as 0 without complaint.
TEST(DeviceBindings, EveryControlNameOfTheGameExists) {
    InputRig rig;
    for (const char* axis :
         {"Joystick Move X", "Joystick Move Y", "Joystick Look X", "Joystick Look Y", "Mouse X", "Mouse Y",
          "Mouse Scroll Wheel", "Xbox L Trigger", "Xbox R Trigger", "Xbox Dpad X", "Xbox Dpad Y"})
        EXPECT_TRUE(rig.controls.hasAxis(axis)) << axis;
    for (const char* button : {"Left",
                               "Right",
                               "Forward",
                               "Back",
                               "Fire",
                               "Zoom",
                               "Reload",
                               "Fire Mode",
                               "Jump",
                               "Crouch",
                               "Prone",
                               "Sprint",
                               "Lean Left",
                               "Lean Right",
                               "Use",
                               "Toggle Camera",
                               "Throw Grenade",
                               "Melee Attack",
                               "Toggle Flashlight",
                               "Holster Weapon",
                               "Drop Weapon",
                               "Bullet Time",
                               "Toggle Deadzone Aiming",
                               "Help",
                               "Main Menu",
                               "Pause",
                               "Select Next Weapon",
                               "Select Previous Weapon",
                               "Select Next Grenade",
                               "Select Weapon 1",
                               "Select Weapon 2",
                               "Select Weapon 3",
                               "Select Weapon 4",
                               "Select Weapon 5",
                               "Select Weapon 6",
                               "Select Weapon 7",
                               "Select Weapon 8",
                               "Select Weapon 9",
                               "Select Weapon 0"})
        EXPECT_TRUE(rig.controls.hasButton(button)) << button;
}

// Follows one key axis up, down and through a reversal. The rig runs 60 frames a second, so a rate
// of 3 a second moves the value by 0.05 a frame.
TEST(DeviceBindings, KeyAxisValueGlidesWhileRawFollowsTheKey) {
    InputRig rig;
    const auto& c = rig.controls;
    rig.key("D", true);
    rig.frame();
    EXPECT_FLOAT_EQ(c.axisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(c.axis("Horizontal"), 3.0f / 60.0f, 1e-5f) << "rises at the sensitivity, 3 a second";
    rig.frames(9);
    // Ten frames in all: 10 * 0.05 = 0.5.
    EXPECT_NEAR(c.axis("Horizontal"), 0.5f, 1e-4f);
    // Forty frames would give 2.0 if nothing stopped the value at 1.
    rig.frames(30);
    EXPECT_FLOAT_EQ(c.axis("Horizontal"), 1.0f) << "and stops at full";

    rig.key("D", false);
    rig.frame();
    EXPECT_FLOAT_EQ(c.axisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(c.axis("Horizontal"), 1.0f - 3.0f / 60.0f, 1e-5f) << "falls back at the gravity";
    // With the frame above that makes ten of falling, 1 - 10 * 0.05 = 0.5, so the value is still
    // well above zero when the opposite key goes down.
    rig.frames(9);
    rig.key("A", true);
    rig.frame();
    EXPECT_FLOAT_EQ(c.axisRaw("Horizontal"), -1.0f);
    // Without the snap the value would be 0.5 - 0.05 = 0.45 here; starting again from zero gives
    // -0.05.
    EXPECT_NEAR(c.axis("Horizontal"), -3.0f / 60.0f, 1e-5f) << "reversing snaps through zero first";
    rig.key("A", false);
    // One frame is enough to come back from -0.05; the rest show that the value settles on zero
    // and does not swing past it.
    rig.frames(60);
    EXPECT_FLOAT_EQ(c.axis("Horizontal"), 0.0f);
}

// One key press answers under two names, the key's own and that of the control bound to it.
TEST(DeviceBindings, KeysAreAlsoKeysByTheirOwnName) {
    InputRig rig;
    const auto& c = rig.controls;
    rig.key("A", true);
    rig.frame();
    EXPECT_TRUE(c.key("A"));
    EXPECT_TRUE(c.button("Left"));

    rig.key("AC Back", true);  // the phone's back key
    rig.frame();
    EXPECT_TRUE(c.keyDown("Escape"));
    rig.key("AC Back", false);
    rig.frame();
    EXPECT_TRUE(c.keyUp("Escape"));
    EXPECT_FALSE(c.button("Pause")) << "Escape is the key only";

    rig.post(padButton(GamepadButton::Start, true));
    rig.frame();
    // The gamepad's Start shows as a new Escape press because the back key was let go before; a
    // source still holding it would leave no edge to see.
    EXPECT_TRUE(c.keyDown("Escape"));
}

TEST(DeviceBindings, MouseMotionAndWheelLastOneFrame) {
    InputRig rig;
    const auto& c = rig.controls;
    // Two moves in one frame are summed before scaling: (10 + 5) * 0.1 = 1.5 across, and 4 * 0.1
    // with the sign turned gives -0.4 down.
    rig.post(mouseMotion(10, 4));
    rig.post(mouseMotion(5, 0));
    InputEvent wheel;
    wheel.type = InputEventType::MouseWheel;
    wheel.dy = 1;
    rig.post(wheel);
    rig.frame();
    EXPECT_NEAR(c.axis("Mouse X"), 1.5f, 1e-5f) << "motion adds up over the frame";
    EXPECT_NEAR(c.axis("Mouse Y"), -0.4f, 1e-5f) << "moving down looks down";
    EXPECT_NEAR(c.axis("Mouse Scroll Wheel"), 0.1f, 1e-5f);
    rig.frame();
    // Exactly zero, not merely small: motion neither glides nor carries over, or the view would go
    // on turning after the mouse stops.
    EXPECT_EQ(c.axis("Mouse X"), 0.0f);
    EXPECT_EQ(c.axis("Mouse Scroll Wheel"), 0.0f);
}

// Sticks, triggers and pad buttons report changes, not a steady stream, so a value posted once has
// to last until the next event for it.
TEST(DeviceBindings, GamepadSticksTriggersAndDpad) {
    InputRig rig;
    const auto& c = rig.controls;
    rig.post(padAxis(GamepadAxis::LeftY, -1.0f));  // pushed away from the player
    rig.post(padAxis(GamepadAxis::RightX, 0.5f));
    rig.post(padAxis(GamepadAxis::TriggerRight, 0.3f));
    rig.post(padButton(GamepadButton::DpadRight, true));
    rig.post(padButton(GamepadButton::DpadDown, true));
    // The second frame brings no events and shows that the values persist.
    rig.frames(2);
    EXPECT_FLOAT_EQ(c.axis("Joystick Move Y"), 1.0f) << "forward is positive";
    EXPECT_FLOAT_EQ(c.axis("Joystick Look X"), 0.5f);
    EXPECT_FLOAT_EQ(c.axisRaw("Xbox R Trigger"), 0.3f);
    EXPECT_FLOAT_EQ(c.axis("Xbox Dpad X"), 1.0f) << "held, it stays";
    // The two buttons of a direction fold into one signed axis, with down as -1.
    EXPECT_FLOAT_EQ(c.axis("Xbox Dpad Y"), -1.0f);

    rig.post(padAxis(GamepadAxis::LeftY, 0.0f));
    rig.post(padButton(GamepadButton::DpadRight, false));
    rig.frame();
    EXPECT_EQ(c.axis("Joystick Move Y"), 0.0f);
    EXPECT_EQ(c.axis("Xbox Dpad X"), 0.0f);
    // Letting go of right clears X alone; down is still held.
    EXPECT_FLOAT_EQ(c.axis("Xbox Dpad Y"), -1.0f);
}

// Scripts may write controls directly. A device nobody touches must not overwrite them with its
// resting zero each frame.
TEST(DeviceBindings, IdleDevicesLeaveScriptedControlsAlone) {
    InputRig rig;
    rig.controls.setAxis("Joystick Move X", 0.5f);
    rig.controls.pressButton("Crouch");
    rig.frames(3);
    EXPECT_FLOAT_EQ(rig.controls.axis("Joystick Move X"), 0.5f);
    EXPECT_TRUE(rig.controls.button("Crouch"));

    // A device that was pushed and let go writes its zero once, then stops writing.
    rig.post(padAxis(GamepadAxis::LeftX, 1.0f));
    rig.frame();
    rig.post(padAxis(GamepadAxis::LeftX, 0.0f));
    rig.frame();
    // The zero from letting go does replace the scripted 0.5, so a released stick cannot leave the
    // player walking.
    EXPECT_EQ(rig.controls.axis("Joystick Move X"), 0.0f);
    // After that one zero the axis is free again, and a scripted value survives the following
    // frames.
    rig.controls.setAxis("Joystick Move X", -0.25f);
    rig.frames(2);
    EXPECT_FLOAT_EQ(rig.controls.axis("Joystick Move X"), -0.25f);
}

TEST(DeviceBindings, LosingFocusLetsGoOfEverything) {
    InputRig rig;
    rig.key("W", true);
    rig.key("Left Shift", true);
    rig.post(padAxis(GamepadAxis::LeftX, 1.0f));
    rig.down(1, rig.buttonCenter("Fire"));
    rig.frame();
    // Asserted, since the checks for "not held" below would prove nothing if the press had never
    // arrived.
    ASSERT_TRUE(rig.controls.button("Forward"));
    ASSERT_TRUE(rig.controls.button("Fire"));

    rig.screen.focused = false;  // the keys' ups go to another window
    // A frame has to run while focus is away; setting the flag back before a tick would leave the
    // loss unnoticed.
    rig.frame();
    rig.screen.focused = true;
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Forward"));
    EXPECT_FALSE(rig.controls.button("Sprint"));
    EXPECT_FALSE(rig.controls.button("Fire"));
    EXPECT_FALSE(rig.controls.key("W"));
    EXPECT_EQ(rig.controls.axis("Joystick Move X"), 0.0f);

    // No up was ever posted for W. Had its held state survived, this down would count as a key
    // repeat and give no press edge.
    rig.key("W", true);  // and the next press works normally
    rig.frame();
    EXPECT_TRUE(rig.controls.buttonDown("Forward"));
}
