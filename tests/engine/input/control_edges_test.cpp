// Pressed and released last exactly one frame, held every frame between,
// whichever source drives the control.

#include "input_rig.h"

#include <gtest/gtest.h>

#include <functional>

using engine::InputEvent;
using engine::InputEventType;
using inputtest::InputRig;

namespace {

// One way of working a control. drive only posts the press or the release; the test decides when a
// frame handles it, so several events can fall into one frame.
struct Source {
    const char* name;
    const char* control;
    std::function<void(InputRig&, bool down)> drive;
};

// The position matters for a left press: on an on-screen button it would press that button's
// control instead of the mouse's Fire, so it has to lie clear of them.
InputEvent mouseButton(engine::MouseButton b, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
    e.button = static_cast<int>(b);
    e.x = 640;
    e.y = 100;
    return e;
}

InputEvent padButton(engine::GamepadButton b, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
    e.button = static_cast<int>(b);
    return e;
}

// Fire appears twice, from the mouse and from the screen, because the two reach the same control
// by different routes.
const Source kSources[] = {
    {"key", "Reload", [](InputRig& r, bool d) { r.key("R", d); }},
    {"mouse", "Fire", [](InputRig& r, bool d) { r.post(mouseButton(engine::MouseButton::Left, d)); }},
    {"gamepad", "Jump", [](InputRig& r, bool d) { r.post(padButton(engine::GamepadButton::A, d)); }},
    {"on-screen", "Fire",
     [](InputRig& r, bool d) {
         // The centre is looked up at each call since every test pass builds its own rig. Down and
         // up share pointer id 5, which is how the up finds its touch.
         glm::vec2 at = r.buttonCenter("Fire");
         d ? r.down(5, at) : r.up(5, at);
     }},
};

}  // namespace

TEST(ControlEdges, PressedAndReleasedLastOneFrameHeldBetween) {
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        // A fresh rig for each source keeps one source's held state from passing the next one's
        // checks.
        InputRig rig;
        const auto& c = rig.controls;
        source.drive(rig, true);
        rig.frame();
        EXPECT_TRUE(c.buttonDown(source.control));
        EXPECT_TRUE(c.button(source.control));
        for (int i = 0; i < 3; ++i) {
            rig.frame();
            EXPECT_FALSE(c.buttonDown(source.control)) << "frame " << i;
            EXPECT_TRUE(c.button(source.control)) << "frame " << i;
            EXPECT_FALSE(c.buttonUp(source.control)) << "frame " << i;
        }
        source.drive(rig, false);
        rig.frame();
        EXPECT_TRUE(c.buttonUp(source.control));
        // In the frame of the release the control already reads as not held; buttonUp is the one
        // sign of it.
        EXPECT_FALSE(c.button(source.control));
        rig.frame();
        EXPECT_FALSE(c.buttonUp(source.control));
    }
}

TEST(ControlEdges, ATapShorterThanAFrameStillPressesAndReleases) {
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        InputRig rig;
        // Both events wait in the same queue before any frame runs. Handling them at once would
        // end with nothing held and the tap lost, so the press shows in the first frame and the
        // release is put off to the second.
        source.drive(rig, true);
        source.drive(rig, false);
        rig.frame();
        EXPECT_TRUE(rig.controls.buttonDown(source.control));
        rig.frame();
        EXPECT_TRUE(rig.controls.buttonUp(source.control));
        EXPECT_FALSE(rig.controls.button(source.control));
    }
}

TEST(ControlEdges, KeyRepeatDoesNotPressAgain) {
    InputRig rig;
    rig.key("E", true);
    rig.frame();
    for (int i = 0; i < 3; ++i) {
        rig.key("E", true);  // repeats arrive while the key stays down
        rig.frame();
        EXPECT_FALSE(rig.controls.buttonDown("Use"));
    }
    rig.key("E", false);
    rig.frame();
    EXPECT_TRUE(rig.controls.buttonUp("Use")) << "one up releases it, however many downs came";
}

TEST(ControlEdges, TwoSourcesOnOneControlReleaseOnlyWhenBothLetGo) {
    InputRig rig;
    // Mouse and finger hold Fire together. Letting go of the mouse must leave the control held,
    // and the release edge comes when the finger, the last holder, lifts.
    rig.post(mouseButton(engine::MouseButton::Left, true));
    rig.down(3, rig.buttonCenter("Fire"));
    rig.frame();
    rig.post(mouseButton(engine::MouseButton::Left, false));
    rig.frame();
    EXPECT_TRUE(rig.controls.button("Fire")) << "the finger still holds it";
    rig.up(3, rig.buttonCenter("Fire"));
    rig.frame();
    EXPECT_TRUE(rig.controls.buttonUp("Fire"));
}
