// Canvases on the screens the game ships for: everything inside the safe area.

#include "ui_rig.h"

#include "engine/ui/safe_rect.h"

#include <gtest/gtest.h>

using uitest::UiRig;

namespace {

// Places widgets on screens of several sizes and compares the pixel rectangles the rig reports
// with values worked out by hand. Offsets and sizes are given in reference pixels with y up,
// anchors as fractions of the parent; the results are screen pixels with y down. Between the two
// lies the canvas scale, which depends on the safe area. Each test changes the rig's screen before
// it asks for rectangles.
struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    engine::SafeArea safe;
};

// The notched screen loses 110 pixels on the left and 40 of its height, which leaves 2290x1040.
const ScreenCase kScreens[] = {
    {"1280x720", 1280, 720, 160, {}},
    {"2400x1080 with a notch", 2400, 1080, 420, {110, 0, 0, 40}},
    {"800x480", 800, 480, 240, {}},
};

// The small slack keeps float rounding from failing a widget that lies exactly on an edge.
bool inside(const engine::PixelRect& r, const engine::PixelRect& area) {
    const float e = 0.01f;
    return r.x >= area.x - e && r.y >= area.y - e && r.x + r.width <= area.x + area.width + e &&
           r.y + r.height <= area.y + area.height + e;
}

}  // namespace

TEST(Layout, AMenuLaidOutForTheReferenceStaysInsideTheSafeArea) {
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(s.name);
        UiRig rig;
        rig.screen.width = s.width;
        rig.screen.height = s.height;
        rig.screen.dpi = s.dpi;
        rig.screen.safeArea = s.safe;

        auto& canvas = rig.canvas();
        auto& panel = rig.world.createObject("MainPanel", &canvas);
        panel.addComponent<engine::UiRect>().stretch(10, 10, 10, 10);
        std::vector<engine::SceneObject*> widgets{&panel};
        // Creates a child of the panel and records it for the check below. "Coins", for example,
        // hangs by its top-left corner from the panel's top-left corner, 20 in and, with y up, -20
        // down.
        auto add = [&](const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, glm::vec2 pivot) {
            auto& o = rig.world.createObject(name, &panel);
            o.addComponent<engine::UiRect>().place(anchor, pos, size, pivot);
            widgets.push_back(&o);
        };
        add("Coins", {0, 1}, {20, -20}, {260, 60}, {0, 1});
        add("Settings", {1, 1}, {-20, -20}, {90, 90}, {1, 1});
        add("Back", {0, 0}, {20, 20}, {200, 80}, {0, 0});
        add("Play", {1, 0}, {-20, 20}, {300, 100}, {1, 0});
        add("Title", {0.5f, 1}, {0, -30}, {800, 120}, {0.5f, 1});
        add("Dialog", {0.5f, 0.5f}, {0, 0}, {900, 560}, {0.5f, 0.5f});
        // Taken right after the dialog is added, while it is still the last widget in the list.
        auto& dialog = *widgets.back();
        auto& ok = rig.world.createObject("OK", &dialog);
        ok.addComponent<engine::UiRect>().place({0.5f, 0}, {0, 30}, {240, 80}, {0.5f, 0});
        widgets.push_back(&ok);

        const engine::PixelRect safe = engine::safeRect(rig.screen);
        for (auto* w : widgets) EXPECT_TRUE(inside(rig.rectOf(*w), safe)) << w->name();

        const float scale = canvas.getComponent<engine::Canvas>()->frame(rig.screen).scale;
        engine::PixelRect p = rig.rectOf(panel);
        EXPECT_NEAR(p.x, safe.x + 10 * scale, 1e-3f) << "stretched panels follow the safe area";
        EXPECT_NEAR(p.width, safe.width - 20 * scale, 1e-3f);
        // The button sits 30 reference pixels above the dialog's bottom edge; in y-down pixels
        // that offset is subtracted.
        EXPECT_NEAR(rig.rectOf(ok).y + rig.rectOf(ok).height,
                    rig.rectOf(dialog).y + rig.rectOf(dialog).height - 30 * scale, 1e-3f)
            << "children lay out in their parent";
    }
}

TEST(Layout, ReferencePixelsScaleByTheSmallerFit) {
    struct Case {
        int width, height;
        engine::SafeArea safe;
        float scale;
    };
    // The scale is the smaller of safe width / 1280 and safe height / 720. For 2400x1080 that is
    // min(1.875, 1.5) = 1.5; for 800x480 it is min(0.625, 0.667) = 0.625.
    const Case cases[] = {
        {1280, 720, {}, 1.0f},
        {2560, 1440, {}, 2.0f},
        {2400, 1080, {}, 1.5f},  // height-bound: wider phones gain room at the sides
        {2400, 1080, {110, 0, 0, 40}, 1040 / 720.0f},
        {800, 480, {}, 0.625f},  // width-bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        UiRig rig;
        rig.screen.width = c.width;
        rig.screen.height = c.height;
        rig.screen.safeArea = c.safe;
        auto& widget = rig.box(rig.canvas(), "Box", {0, 0}, {100, 50});
        engine::PixelRect r = rig.rectOf(widget);
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
        EXPECT_NEAR(r.height, 50 * c.scale, 1e-3f);
    }
}

TEST(Layout, AnchorsPivotsAndFullBleedCanvases) {
    UiRig rig;
    rig.screen.safeArea = {40, 0, 0, 0};
    auto& canvas = rig.canvas();
    auto& rect = rig.world.createObject("Bar", &canvas).addComponent<engine::UiRect>();
    // The bottom quarter of the canvas, 10 reference pixels in from each side.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0.25f};
    rect.offsetMin = {10, 0};
    rect.offsetMax = {-10, 0};
    engine::PixelRect r = rig.rectOf(rect.object());
    // The 40 pixel inset leaves 1240 of 1280 in width, which is now the tighter fit.
    const float scale = 1240 / 1280.0f;
    EXPECT_NEAR(r.x, 40 + 10 * scale, 1e-3f);
    // Anchors are fractions of the canvas's real height, so the scale plays no part: a quarter of
    // 720 is 180, and its top lies at 720 - 180 = 540.
    EXPECT_NEAR(r.y, 540, 1e-3f);
    EXPECT_NEAR(r.height, 180, 1e-3f);

    rect.place({1, 1}, {0, 0}, {100, 40}, {1, 1});
    rect.setSizeDelta({200, 40});
    r = rig.rectOf(rect.object());
    EXPECT_NEAR(r.x + r.width, 1280, 1e-3f) << "resizing keeps the pivot (top-right) in place";
    EXPECT_NEAR(r.width, 200 * scale, 1e-3f);
    rect.setAnchoredPosition({-50, 0});
    // 50 reference pixels come to 48.4375 here, so the right edge moves to 1231.5625.
    EXPECT_NEAR(rig.rectOf(rect.object()).x + rig.rectOf(rect.object()).width, 1280 - 50 * scale, 1e-3f);

    // From here the canvas covers the whole screen, so x starts at 0 instead of 40.
    canvas.getComponent<engine::Canvas>()->fitSafeArea = false;
    auto& fade = rig.world.createObject("Fade", &canvas);
    EXPECT_NEAR(rig.rectOf(fade).x, 0, 1e-3f) << "without a UiRect an object fills its parent";
    EXPECT_NEAR(rig.rectOf(fade).width, 1280, 1e-3f);
}
