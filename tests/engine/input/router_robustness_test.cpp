// Whatever a platform sends, nothing crashes and nothing sticks.

#include "input_rig.h"

#include <gtest/gtest.h>

#include <limits>

using engine::InputEvent;
using engine::InputEventType;
using inputtest::InputRig;

TEST(RouterRobustness, NonsenseEventsAreIgnored) {
    InputRig rig;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    InputEvent e;
    for (InputEventType type : {InputEventType::PointerDown, InputEventType::PointerMove, InputEventType::MouseMove,
                                InputEventType::GamepadAxis, InputEventType::MouseWheel}) {
        // Starting from an empty event each time leaves the bad numbers as the only unusual
        // content.
        e = {};
        e.type = type;
        e.x = nan;
        e.dx = inf;
        e.value = nan;
        rig.post(e);
    }
    e = {};
    e.type = InputEventType::GamepadButtonDown;
    // Indexes far beyond or below the real buttons and axes: used unchecked, they would reach
    // outside a table.
    e.button = 999;
    rig.post(e);
    e.type = InputEventType::GamepadAxis;
    e.axis = -4;
    // A valid value, so the bad axis index is the one reason to drop this event.
    e.value = 1;
    rig.post(e);
    e = {};
    e.type = InputEventType::MouseButtonDown;
    e.button = 42;
    rig.post(e);
    e = {};
    e.type = InputEventType::KeyDown;  // no name
    rig.post(e);
    rig.up(77, {5, 5});    // an up without a down
    rig.move(78, {5, 5});  // a move of nobody
    rig.frames(2);
    // NaN equals nothing, itself included, so comparing with 0 also fails if a NaN got through to
    // the axis.
    EXPECT_EQ(rig.controls.axis("Mouse X"), 0.0f);
    EXPECT_EQ(rig.controls.axis("Joystick Move X"), 0.0f);
    EXPECT_EQ(rig.controls.axis("Mouse Scroll Wheel"), 0.0f);
}

TEST(RouterRobustness, MoreFingersThanTrackedAndLostUpsDoNotStick) {
    InputRig rig;
    glm::vec2 fire = rig.buttonCenter("Fire");
    for (int id = 0; id < 40; ++id) rig.down(id, fire);
    rig.frame();
    EXPECT_TRUE(rig.controls.button("Fire"));
    // The lifts include fingers that were never tracked; those must neither release wrongly nor
    // leave Fire held.
    for (int id = 0; id < 40; ++id) rig.up(id, fire);
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Fire"));

    // The same id going down twice: the first touch's up was lost.
    rig.down(9, fire);
    rig.frame();
    // The new down ends the stale touch: Fire gets its release and the id now belongs to Jump.
    rig.down(9, rig.buttonCenter("Jump"));
    rig.frame();
    EXPECT_TRUE(rig.controls.buttonUp("Fire"));
    EXPECT_TRUE(rig.controls.button("Jump"));
    rig.up(9, rig.buttonCenter("Jump"));
    rig.frame();
    EXPECT_FALSE(rig.controls.button("Jump"));
}

TEST(RouterRobustness, AnUnreadQueueStopsGrowing) {
    InputRig rig;
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.dx = 1;
    for (int i = 0; i < 100000; ++i) rig.post(e);
    rig.frame();
    EXPECT_GT(rig.controls.axis("Mouse X"), 0.0f);
    // Each event is worth 0.1, so 100000 of them would add up to 10000. At most 4096 may count,
    // 409.6 in all, and the small margin covers float rounding in the sum.
    EXPECT_LE(rig.controls.axis("Mouse X"), 4096 * 0.1f + 1e-2f);
}
