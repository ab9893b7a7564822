// The scenario runner's click, slide and toggle.

#include "ui_rig.h"

#include "engine/ui/ui_automation.h"

#include <gtest/gtest.h>

using uitest::UiRig;

TEST(Automation, ATapClicksInTheNextFrame) {
    UiRig rig;
    auto& button = rig.button(rig.canvas(), "PlayButton", {100, -50});
    // Starts non-empty to show that a successful call clears the text left by an earlier failure.
    std::string error = "stale";
    ASSERT_TRUE(engine::tapWidget(rig.world, button.object(), error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(rig.receiver.calls, 0) << "nothing happens before the frame runs";
    rig.frame();
    EXPECT_EQ(rig.receiver.calls, 1);
}

TEST(Automation, ItRefusesWhatAPlayerCouldNotTap) {
    UiRig rig;
    auto& canvas = rig.canvas();
    auto& plain = rig.box(canvas, "Plain", {0, 200}, {100, 100});
    auto& covered = rig.button(canvas, "Covered", {0, 0});
    auto& dialog = rig.box(canvas, "Dialog", {0, 0}, {600, 400});
    // Created after the button and centred on the same spot, the dialog's image lies over the
    // button and takes its taps.
    dialog.addComponent<engine::Image>();
    std::string error;
    EXPECT_FALSE(engine::tapWidget(rig.world, plain, error));
    EXPECT_NE(error.find("no button"), std::string::npos) << error;
    EXPECT_FALSE(engine::tapWidget(rig.world, covered.object(), error));
    EXPECT_NE(error.find("covered by 'Dialog'"), std::string::npos) << error;
    // This object is covered as well, but the missing toggle is what gets reported.
    EXPECT_FALSE(engine::toggleWidget(rig.world, covered.object(), error));
    EXPECT_NE(error.find("no toggle"), std::string::npos) << error;
    // A refused call must not leave input queued either, so a frame runs before the count is
    // checked.
    rig.frame();
    EXPECT_EQ(rig.receiver.calls, 0);
}

TEST(Automation, SlideLandsExactlyOnTheValueAndClampsBeyondTheRange) {
    struct Case {
        float lo, hi, target, expected;
    };
    const Case cases[] = {
        {0, 1, 0.8f, 0.8f}, {0, 1, 0.25f, 0.25f}, {0, 1, 1, 1},  {0, 1, 0, 0},
        {1, 10, 4, 4},      {0, 1, 1.7f, 1},      {0, 1, -2, 0}, {0, 100, 37.5f, 37.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " to " << c.target);
        UiRig rig;
        // The uneven position and width keep the target from falling neatly on a whole pixel, so
        // the exact comparison below would show up any rounding to pixels.
        auto& slider =
            rig.box(rig.canvas(), "MusicSlider", {13.3f, -7.1f}, {377.7f, 40}).addComponent<engine::Slider>();
        slider.minValue = c.lo;
        slider.maxValue = c.hi;
        // Starts at 60% of the range, for example 6.4 for 1..10. None of the expected values
        // equals its start, so a slide that does nothing cannot pass.
        slider.setValueWithoutNotify(c.lo + (c.hi - c.lo) * 0.6f);
        std::string error;
        ASSERT_TRUE(engine::slideWidget(rig.world, slider.object(), c.target, error)) << error;
        rig.frame();
        // Compared exactly on purpose. A target outside the range ends on the nearer limit: 1.7
        // gives 1 and -2 gives 0.
        EXPECT_EQ(slider.value, c.expected);
    }
}

TEST(Automation, ToggleFlipsTheToggle) {
    UiRig rig;
    auto& toggle = rig.box(rig.canvas(), "AutomaticFiringToggle", {0, 0}, {40, 40}).addComponent<engine::Toggle>();
    std::string error;
    ASSERT_TRUE(engine::toggleWidget(rig.world, toggle.object(), error));
    rig.frame();
    // A new toggle starts on, so the first flip turns it off and the second brings it back.
    EXPECT_FALSE(toggle.isOn);
    ASSERT_TRUE(engine::toggleWidget(rig.world, toggle.object(), error));
    rig.frame();
    EXPECT_TRUE(toggle.isOn);
}
