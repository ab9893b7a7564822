// The on-screen controls: fingers own what they first touch, by pointer id.

#include "input_rig.h"

#include <gtest/gtest.h>

using inputtest::InputRig;

// Two fingers hold two controls at once, and each lift may end only its own. Both orders are tried
// because a mix-up by position in a list, rather than by id, could show in one order and not in
// the other.
TEST(TouchControls, StickAndFireReleasedInEitherOrderLeaveNothingHeld) {
    for (bool stickFirst : {true, false}) {
        SCOPED_TRACE(stickFirst ? "stick lifts first" : "fire lifts first");
        InputRig rig;
        const auto& c = rig.controls;
        const float radius = rig.router.touchControls().layout().stickRadius;
        glm::vec2 stick = rig.stickSpot();
        glm::vec2 fire = rig.buttonCenter("Fire");
        // Ids as a platform hands them out: arbitrary, and the second finger's is lower.
        const std::int64_t stickId = 907, fireId = 12;

        rig.down(stickId, stick);
        rig.down(fireId, fire);
        // An offset of one stick radius is full deflection, 1.0.
        rig.move(stickId, stick + glm::vec2(radius, 0));
        rig.frame();
        EXPECT_FLOAT_EQ(c.axis("Joystick Move X"), 1.0f);
        EXPECT_TRUE(c.button("Fire"));

        if (stickFirst) {
            rig.up(stickId, stick + glm::vec2(radius, 0));
            rig.frame();
            EXPECT_EQ(c.axis("Joystick Move X"), 0.0f);
            EXPECT_TRUE(c.button("Fire")) << "the other finger still fires";
            rig.up(fireId, fire);
        } else {
            rig.up(fireId, fire);
            rig.frame();
            EXPECT_FALSE(c.button("Fire"));
            EXPECT_FLOAT_EQ(c.axis("Joystick Move X"), 1.0f) << "the other finger still walks";
            rig.up(stickId, stick + glm::vec2(radius, 0));
        }
        rig.frame();
        EXPECT_FALSE(c.button("Fire"));
        EXPECT_EQ(c.axis("Joystick Move X"), 0.0f);
        EXPECT_EQ(c.axis("Joystick Move Y"), 0.0f);
    }
}

TEST(TouchControls, StickReportsDirectionAndStopsAtFullDeflection) {
    InputRig rig;
    const float radius = rig.router.touchControls().layout().stickRadius;
    glm::vec2 at = rig.stickSpot();
    rig.down(1, at);
    rig.frame();
    EXPECT_EQ(rig.controls.axis("Joystick Move Y"), 0.0f) << "touching alone does not walk";
    // Screen y grows downwards, so moving by -0.5 radius has to come out as +0.5.
    rig.move(1, at + glm::vec2(0, -radius * 0.5f));  // up the screen
    rig.frame();
    EXPECT_NEAR(rig.controls.axis("Joystick Move Y"), 0.5f, 1e-5f) << "up is forward";
    // The offset (-3, -4) has length 5 in radii. Scaled back to length 1 with y turned it gives
    // (-0.6, 0.8); clamping each axis by itself would give (-1, 1) and bend the direction.
    rig.move(1, at + glm::vec2(-radius * 3, -radius * 4));
    rig.frame();
    EXPECT_NEAR(rig.controls.axis("Joystick Move X"), -0.6f, 1e-5f) << "far out, the direction stays, length 1";
    EXPECT_NEAR(rig.controls.axis("Joystick Move Y"), 0.8f, 1e-5f);
}

TEST(TouchControls, AFingerThatSlidesOffItsButtonKeepsItUntilItLifts) {
    InputRig rig;
    const auto& c = rig.controls;
    glm::vec2 jump = rig.buttonCenter("Jump");
    glm::vec2 zoom = rig.buttonCenter("Zoom");
    rig.down(4, jump);
    rig.frame();
    rig.move(4, rig.lookSpot());
    // A frame after each move lets every position be handled on its own, so passing over Zoom is
    // really seen.
    rig.frame();
    rig.move(4, zoom);  // across another button
    rig.frame();
    EXPECT_TRUE(c.button("Jump"));
    EXPECT_FALSE(c.button("Zoom")) << "a finger never takes a second control";
    EXPECT_EQ(c.axis("Mouse X"), 0.0f) << "nor does it turn the view from a plain button";
    // The lift happens over Zoom but releases Jump, the control the finger first touched.
    rig.up(4, zoom);
    rig.frame();
    EXPECT_TRUE(c.buttonUp("Jump"));
    EXPECT_FALSE(c.button("Zoom"));
    rig.frame();
    EXPECT_FALSE(c.button("Jump"));
}

TEST(TouchControls, LookAreaAndFireButtonTurnTheView) {
    InputRig rig;
    // Drags are measured in dp. Multiplying by the pixels in a dp makes the expected turn the same
    // on any screen density.
    const float ppd = rig.router.touchControls().layout().pixelsPerDp;
    glm::vec2 look = rig.lookSpot();
    rig.down(2, look);
    // 20 dp * 0.1 = 2.0 across and 10 dp * 0.1 = 1.0 down, which reads as -1.0.
    rig.move(2, look + glm::vec2(20 * ppd, 10 * ppd));
    rig.frame();
    EXPECT_NEAR(rig.controls.axis("Mouse X"), 2.0f, 1e-4f) << "0.1 a dp";
    EXPECT_NEAR(rig.controls.axis("Mouse Y"), -1.0f, 1e-4f) << "dragging down looks down";
    rig.frame();
    EXPECT_EQ(rig.controls.axis("Mouse X"), 0.0f) << "a resting finger does not turn";
    // Lifted before the next part so that finger 3 alone accounts for the turn measured there.
    rig.up(2, look + glm::vec2(20 * ppd, 10 * ppd));
    rig.frame();

    glm::vec2 fire = rig.buttonCenter("Fire");
    rig.down(3, fire);
    // Unlike a plain button, Fire also passes its finger's drag to the view: -10 dp * 0.1 = -1.0,
    // with the button still held.
    rig.move(3, fire + glm::vec2(-10 * ppd, 0));
    rig.frame();
    EXPECT_TRUE(rig.controls.button("Fire"));
    EXPECT_NEAR(rig.controls.axis("Mouse X"), -1.0f, 1e-4f) << "aim while firing";
}

TEST(TouchControls, HiddenControlsTakeNoTouchesAndHidingLetsGo) {
    InputRig rig;
    auto& touch = rig.router.touchControls();
    glm::vec2 fire = rig.buttonCenter("Fire");
    rig.down(1, fire);
    rig.frame();
    ASSERT_TRUE(rig.controls.button("Fire"));
    touch.setControlVisible("Fire", false);  // automatic firing hides the fire button
    // Finger 1 has not lifted; hiding the button by itself releases the control.
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Fire"));
    // Finger 1 no longer owns Fire, so its later move and lift must not bring the button back.
    rig.move(1, rig.lookSpot());
    rig.up(1, rig.lookSpot());
    rig.down(2, fire);
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Fire")) << "its spot is look area now";
    // Finger 2 lifts before the button returns, so no finger rests on the spot when it becomes
    // active again.
    rig.up(2, fire);
    touch.setControlVisible("Fire", true);

    rig.down(3, rig.buttonCenter("Reload"));
    rig.down(4, rig.stickSpot());
    rig.move(4, rig.stickSpot() + glm::vec2(40, 0));
    rig.frame();
    // Hiding the whole set lets go of a button and the stick together, though both fingers stay
    // down.
    touch.setShown(false);  // a menu opens
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Reload"));
    EXPECT_EQ(rig.controls.axis("Joystick Move X"), 0.0f);
    // The layout still gives a place for Jump while hidden; a touch there must be turned away all
    // the same.
    rig.down(5, rig.buttonCenter("Jump"));
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Jump"));
    // Fingers that were down when the controls hid lift later without effect.
    rig.up(3, rig.buttonCenter("Reload"));
    rig.up(4, rig.stickSpot());
    rig.frame();
    // Reload was already let go when the controls hid, so the late lift must not show up as a
    // fresh release.
    EXPECT_FALSE(rig.controls.buttonUp("Reload"));
}

TEST(TouchControls, TheMouseCanPressButtonsButNeverGrabsStickOrLook) {
    InputRig rig;
    // Posts a left click at a chosen point, since the point decides whether the click goes to an
    // on-screen button or to the mouse's own binding.
    auto click = [&](glm::vec2 at, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEventType::MouseButtonDown : engine::InputEventType::MouseButtonUp;
        e.button = static_cast<int>(engine::MouseButton::Left);
        e.x = at.x;
        e.y = at.y;
        rig.post(e);
    };
    click(rig.buttonCenter("Jump"), true);
    rig.frame();
    EXPECT_TRUE(rig.controls.button("Jump"));
    // The on-screen button takes the click whole; the same press does not fire as well.
    EXPECT_FALSE(rig.controls.button("Fire"));
    click(rig.buttonCenter("Jump"), false);
    // Release and new press fall into one frame, so the second click must be judged by its own
    // position and not by the button the first one held.
    click(rig.stickSpot(), true);
    rig.frame();
    EXPECT_TRUE(rig.controls.button("Fire")) << "a click on the stick's side is the mouse's Fire";
    EXPECT_FALSE(rig.controls.button("Jump"));
}
