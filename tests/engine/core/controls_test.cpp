/*
 * Checks that presses and releases sent between frames become held, down and up states once
 * beginFrame() is called, while an axis can be read as soon as it is set. Changed buttons and keys
 * are therefore read only after a beginFrame().
 */
#include "engine/input/virtual_controls.h"

#include <gtest/gtest.h>

using engine::VirtualControls;

TEST(VirtualControls, PressAndReleaseHoldForExactlyOneFrame) {
    VirtualControls c;
    c.pressButton("Fire");
    c.beginFrame();
    EXPECT_TRUE(c.button("Fire"));
    EXPECT_TRUE(c.buttonDown("Fire"));
    c.beginFrame();
    EXPECT_TRUE(c.button("Fire"));
    EXPECT_FALSE(c.buttonDown("Fire"));
    c.releaseButton("Fire");
    c.beginFrame();
    EXPECT_FALSE(c.button("Fire"));
    EXPECT_TRUE(c.buttonUp("Fire"));
    c.beginFrame();
    EXPECT_FALSE(c.buttonUp("Fire"));
}

TEST(VirtualControls, ATapBetweenTwoFramesIsStillSeen) {
    VirtualControls c;
    c.pressKey("Escape");
    // Both arrive before the frame, so the release has to wait: the first frame shows the key
    // going down, the second shows it going up.
    c.releaseKey("Escape");
    c.beginFrame();
    EXPECT_TRUE(c.keyDown("Escape"));
    c.beginFrame();
    EXPECT_TRUE(c.keyUp("Escape"));
    EXPECT_FALSE(c.key("Escape"));
}

TEST(VirtualControls, AxesKeepValueAndRawAndUnknownNamesReadZero) {
    VirtualControls c;
    c.setAxis("Joystick Move X", 0.4f, 1.0f);
    EXPECT_FLOAT_EQ(c.axis("Joystick Move X"), 0.4f);
    EXPECT_FLOAT_EQ(c.axisRaw("Joystick Move X"), 1.0f);
    EXPECT_FLOAT_EQ(c.axis("Nothing"), 0.0f);
    EXPECT_FALSE(c.button("Nothing"));
    c.pressButton("Zoom");
    c.beginFrame();
    c.releaseAll();
    c.beginFrame();
    EXPECT_FALSE(c.button("Zoom"));
    EXPECT_FLOAT_EQ(c.axis("Joystick Move X"), 0.0f);
}
