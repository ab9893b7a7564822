// The on-screen layout on the screens the game ships for.

#include "input_rig.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using inputtest::InputRig;

namespace {

// Pixel size and density of one screen. The safe area is held as insets from the four edges, not
// as a rectangle: the test subtracts right and bottom from the screen size to get the limits.
struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    engine::SafeArea safe;
};

// The last two rows share a pixel size and differ in dpi, so a layout computed from pixels alone
// cannot satisfy both by accident: the smallest target is 72 px at 240 dpi and 48 px at 160.
const ScreenCase kScreens[] = {
    {"1280x720 desktop", 1280, 720, 160, {}},
    {"2400x1080 phone with a notch", 2400, 1080, 420, {110, 0, 0, 40}},
    {"800x480 small phone", 800, 480, 240, {}},
    {"800x480 at 160 dpi", 800, 480, 160, {}},
};

}  // namespace

TEST(TouchLayout, TargetsAreBigEnoughInsideTheSafeAreaAndApart) {
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(s.name);
        InputRig rig;
        rig.resize(s.width, s.height, s.dpi, s.safe);
        const engine::TouchLayout& layout = rig.router.touchControls().layout();
        // Pixels per density-independent unit, 1 at 160 dpi. At 420 dpi it is 2.625, so a 48-unit
        // target must measure 126 px.
        const float ppd = s.dpi / 160.0f;
        const float left = s.safe.left, top = s.safe.top;
        const float right = s.width - s.safe.right, bottom = s.height - s.safe.bottom;

        auto insideSafe = [&](glm::vec2 c, float r) {
            return c.x - r >= left - 0.01f && c.x + r <= right + 0.01f && c.y - r >= top - 0.01f &&
                   c.y + r <= bottom + 0.01f;
        };
        // Layout buttons and the default bindings are paired by index, so both lists must keep the
        // same order for the traces to name the right control.
        for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
            const auto& b = layout.buttons[i];
            SCOPED_TRACE(std::string(engine::defaultControlBindings().onScreenButtons[i].control));
            EXPECT_GE(b.radius * 2, 48 * ppd - 0.01f);
            EXPECT_TRUE(insideSafe(b.center, b.radius));
            // Starting at i + 1 checks each pair once. Circles that just touch still pass.
            for (std::size_t j = i + 1; j < layout.buttons.size(); ++j)
                EXPECT_GE(glm::length(b.center - layout.buttons[j].center), b.radius + layout.buttons[j].radius)
                    << "overlaps " << engine::defaultControlBindings().onScreenButtons[j].control;
        }
        EXPECT_GE(layout.stickRadius * 2, 48 * ppd);
        EXPECT_TRUE(insideSafe(layout.stickHome, layout.stickRadius));
        EXPECT_GE(layout.stickZone.x, left);
    }
}

TEST(TouchLayout, ActionButtonsSitUnderTheRightThumb) {
    InputRig rig;
    rig.resize(2400, 1080, 420, {110, 0, 0, 40});
    for (const char* control : {"Fire", "Zoom", "Jump"}) {
        glm::vec2 c = rig.buttonCenter(control);
        // For this screen the buttons must lie right of x = 1440 and below y = 540, as y grows
        // downwards, and the stick's home left of x = 720.
        EXPECT_GT(c.x, 2400 * 0.6f) << control;
        EXPECT_GT(c.y, 1080 * 0.5f) << control;
    }
    EXPECT_LT(rig.router.touchControls().layout().stickHome.x, 2400 * 0.3f);
}
