// Buttons: what counts as a click, who gets the tap, what reaches the operation.

#include "ui_rig.h"

#include "engine/input/show_touch_controls.h"
#include "engine/log/log.h"
#include "engine/ui/ui_automation.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Value;
using uitest::UiRig;

TEST(Button, ItsConstantArgumentReachesTheOperation) {
    struct Case {
        const char* operation;
        Value argument;
        // Looks only at the field that this case's operation fills in. The float comparison can be
        // exact because 0.25 has an exact binary form.
        std::function<bool(const uitest::Receiver&)> received;
    };
    const Case cases[] = {
        {"TakeInt", Value::fromInt(7), [](const auto& r) { return r.lastInt == 7; }},
        {"TakeFloat", Value::fromFloat(0.25), [](const auto& r) { return r.lastFloat == 0.25f; }},
        {"TakeText", Value::fromText("MainPanelPlay"), [](const auto& r) { return r.lastText == "MainPanelPlay"; }},
        {"Plain", Value::none(), [](const auto& r) { return r.calls == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new rig for each case keeps the call count and the last received values from carrying
        // over.
        UiRig rig;
        auto& button = rig.button(rig.canvas(), "Button", {0, 0}, {200, 80}, c.operation, c.argument);
        rig.tap(rig.centerOf(button.object()));
        EXPECT_EQ(rig.receiver.calls, 1);
        EXPECT_TRUE(c.received(rig.receiver));
    }
}

TEST(Button, APressThatEndsOutsideIsNoClick) {
    UiRig rig;
    auto& button = rig.button(rig.canvas(), "Button", {0, 0});
    glm::vec2 center = rig.centerOf(button.object());
    glm::vec2 away = center + glm::vec2(400, 0);

    // A frame runs after each step here, because the pressed look is read in between.
    rig.down(center);
    rig.frame();
    EXPECT_TRUE(button.pressedDown());
    rig.move(away);
    rig.frame();
    EXPECT_FALSE(button.pressedDown()) << "it lets go of its pressed look once the finger leaves";
    rig.up(away);
    rig.frame();
    EXPECT_EQ(rig.receiver.calls, 0);

    // All four events arrive within one frame. What counts is where the press starts and ends, not
    // the path between, so this is a click, and the first one counted.
    rig.down(center);
    rig.move(away);
    rig.move(center);  // came back before lifting
    rig.up(center);
    rig.frame();
    EXPECT_EQ(rig.receiver.calls, 1);
}

TEST(Button, HiddenOrUnusableButtonsDoNothing) {
    struct Case {
        const char* how;
        // Makes the button unusable in one way. The panel sits between canvas and button, so
        // parent() is the panel and parent()->parent() the canvas.
        std::function<void(engine::Button&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"its panel hidden", [](auto& b) { b.object().parent()->setActive(false); }, "not shown"},
        {"itself hidden", [](auto& b) { b.object().setActive(false); }, "not shown"},
        {"not interactable", [](auto& b) { b.interactable = false; }, "not interactable"},
        {"button disabled", [](auto& b) { b.setEnabled(false); }, "disabled"},
        {"canvas disabled",
         [](auto& b) { b.object().parent()->parent()->template getComponent<engine::Canvas>()->setEnabled(false); },
         "canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        UiRig rig;
        auto& panel = rig.world.createObject("Panel", &rig.canvas());
        auto& button = rig.button(panel, "Play", {0, 0});
        // Measured before the button is spoiled, so the tap goes to the place where it was still
        // shown and usable.
        glm::vec2 center = rig.centerOf(button.object());
        c.spoil(button);

        rig.tap(center);
        EXPECT_EQ(rig.receiver.calls, 0);

        std::string error;
        // The scenario runner has to refuse the same button and name the cause, while a finger's
        // tap is just ignored.
        EXPECT_FALSE(engine::tapWidget(rig.world, button.object(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Runs whatever the refused call might have queued before the count is checked again.
        rig.frame();
        EXPECT_EQ(rig.receiver.calls, 0);
    }
}

TEST(Button, TheTopmostThingUnderTheFingerTakesTheTap) {
    UiRig rig;
    auto& lower = rig.canvas("Lower", 0);
    auto& upper = rig.canvas("Upper", 0);  // enabled later: on top at equal sort order
    auto& under = rig.button(lower, "Under", {0, 0});
    auto& earlier = rig.button(upper, "Earlier", {0, 0});
    // Shifted by only 20, it still covers the centre of Earlier, so a tap there lies over all
    // three buttons.
    auto& later = rig.button(upper, "Later", {20, 0});
    // Each button sends its own name, so lastText tells which one took the tap.
    under.onClick.operation = "TakeText";
    under.onClick.argument = Value::fromText("under");
    earlier.onClick.operation = "TakeText";
    earlier.onClick.argument = Value::fromText("earlier");
    later.onClick.operation = "TakeText";
    later.onClick.argument = Value::fromText("later");

    rig.tap(rig.centerOf(earlier.object()));
    EXPECT_EQ(rig.receiver.lastText, "later") << "a later sibling is drawn over an earlier one";

    // Sort order outranks the order in which canvases were enabled: at -1 the whole upper canvas
    // goes beneath the lower one at 0.
    upper.getComponent<engine::Canvas>()->sortOrder = -1;
    rig.tap(rig.centerOf(earlier.object()));
    EXPECT_EQ(rig.receiver.lastText, "under") << "a lower sort order is drawn underneath";
    // The steps below need the upper canvas back on top.
    upper.getComponent<engine::Canvas>()->sortOrder = 0;

    // A dialog's backdrop stops taps from reaching the panel beneath...
    auto& backdrop = rig.world.createObject("Backdrop", &upper);
    // Created last under the upper canvas, the backdrop comes above Later, and its image takes
    // taps by default.
    auto& image = backdrop.addComponent<engine::Image>();
    rig.receiver.calls = 0;
    rig.tap(rig.centerOf(later.object()));
    EXPECT_EQ(rig.receiver.calls, 0);
    // ...unless it is decoration only. Labels never stop taps.
    image.raycastTarget = false;
    // The label sits on the same object as the image, so the next tap also shows that text lets
    // taps through to the button.
    backdrop.addComponent<engine::Label>().text = "Paused";
    rig.tap(rig.centerOf(later.object()));
    EXPECT_EQ(rig.receiver.calls, 1);

    // An icon on a button is part of the button.
    auto& icon = rig.box(later.object(), "Icon", {0, 0}, {40, 40});
    // This image does take taps, but it is a child of Later. The tap lands on the icon and the
    // click goes to the button above it in the hierarchy.
    icon.addComponent<engine::Image>();
    rig.tap(rig.centerOf(icon));
    EXPECT_EQ(rig.receiver.calls, 2);
    EXPECT_EQ(rig.receiver.lastText, "later");
}

TEST(Button, SmallButtonsStillGetA48DpTarget) {
    UiRig rig;
    rig.screen.dpi = 320;  // 2 pixels a dp: the target is 96 pixels across
    auto& button = rig.button(rig.canvas(), "Tiny", {0, 0}, {20, 20});
    glm::vec2 center = rig.centerOf(button.object());
    // The enlarged target reaches 96 / 2 = 48 pixels from the centre each way, so 44 hits and 52
    // misses. The drawn button ends at 10.
    rig.tap(center + glm::vec2(44, 0));
    EXPECT_EQ(rig.receiver.calls, 1) << "well outside the 20 drawn pixels, inside the 96";
    rig.tap(center + glm::vec2(0, -44));
    EXPECT_EQ(rig.receiver.calls, 2);
    rig.tap(center + glm::vec2(52, 0));
    EXPECT_EQ(rig.receiver.calls, 2);
}

TEST(Button, TheInterfaceGetsTapsBeforeTheOnScreenControls) {
    UiRig rig;
    rig.world.createObject("Play Mode").addComponent<engine::ShowTouchControls>();
    rig.frame();  // lays out the on-screen controls
    const auto& fire = rig.router.touchControls().layout().buttons[0];
    // Guards the index used above: buttons[0] in the layout is taken to be the first on-screen
    // binding, so the test stops if that is no longer Fire.
    ASSERT_EQ(engine::defaultControlBindings().onScreenButtons[0].control, "Fire");

    auto& canvas = rig.canvas();
    auto& button = rig.button(canvas, "Over Fire", {0, 0}, {40, 40});
    // Put the button right on the on-screen Fire button.
    auto* rect = button.object().getComponent<engine::UiRect>();
    // Converts a screen pixel, with y growing downwards, into an offset from the middle of the
    // 1280 x 720 screen with y growing upwards. A centre at (1100, 600) would become (460, -240).
    rect->setAnchoredPosition({fire.center.x - 640, 360 - fire.center.y});

    rig.down(fire.center);
    rig.frame();
    // The finger is down in the middle of Fire, yet the control stays up because the button on top
    // has claimed the touch.
    EXPECT_FALSE(rig.world.controls().button("Fire"));
    rig.up(fire.center);
    rig.frame();
    EXPECT_EQ(rig.receiver.calls, 1);

    // At 0.8 of the radius the finger is still within the round Fire control but past the edge of
    // the small button lying on its centre.
    glm::vec2 besideButton = fire.center + glm::vec2(0, fire.radius * 0.8f);
    rig.down(besideButton);
    rig.frame();
    EXPECT_TRUE(rig.world.controls().button("Fire")) << "off the button, the on-screen Fire takes it";
    rig.up(besideButton);
    rig.frame();

    // A finger that starts on a widget stays the interface's: dragging it never turns the view.
    rig.down(rig.centerOf(button.object()), 2);
    // The 2 is the finger's id and has to match the one in down(), so that this counts as a drag
    // of the same touch.
    rig.move(rig.centerOf(button.object()) + glm::vec2(-300, -200), 2);
    rig.frame();
    EXPECT_EQ(rig.world.controls().axis("Mouse X"), 0.0f);
    EXPECT_EQ(rig.world.controls().axis("Mouse Y"), 0.0f);
}

TEST(Button, TheMouseClicksButtonsAndFiresElsewhere) {
    UiRig rig;
    auto& button = rig.button(rig.canvas(), "Button", {0, 0});
    // Posts a raw left-button event straight to the router, since the rig's own helpers send
    // touches.
    auto click = [&](glm::vec2 at, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEventType::MouseButtonDown : engine::InputEventType::MouseButtonUp;
        e.button = static_cast<int>(engine::MouseButton::Left);
        e.x = at.x;
        e.y = at.y;
        rig.router.post(e);
    };
    click(rig.centerOf(button.object()), true);
    rig.frame();
    EXPECT_FALSE(rig.world.controls().button("Fire"));
    click(rig.centerOf(button.object()), false);
    rig.frame();
    EXPECT_EQ(rig.receiver.calls, 1);
    // Near the screen corner, away from the button, the same press goes to the game as Fire.
    click({10, 10}, true);
    rig.frame();
    EXPECT_TRUE(rig.world.controls().button("Fire"));
}

TEST(Button, AMissingTargetOrOperationIsReportedNotFatal) {
    UiRig rig;
    // Emptied so that the searches below can only find messages logged by this test.
    engine::log::clearRing();
    auto& button = rig.button(rig.canvas(), "Broken", {0, 0}, {200, 80}, "NoSuchOperation");
    rig.tap(rig.centerOf(button.object()));
    EXPECT_TRUE(engine::log::contains("NoSuchOperation"));
    rig.world.destroy(rig.receiver);
    // Plain does exist, so from here on the destroyed receiver is the only thing left to report.
    button.onClick.operation = "Plain";
    // A frame passes between the destroy and the tap, so the tap meets a target that is already
    // gone.
    rig.frame();
    rig.tap(rig.centerOf(button.object()));
    EXPECT_TRUE(engine::log::contains("no longer exists"));
}
