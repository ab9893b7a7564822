// What the renderer is asked to draw, in which order, and that a steady frame
// asks for no memory.

#include "support/allocation_counter.h"
#include "ui_rig.h"

#include "engine/input/show_touch_controls.h"
#include "engine/ui/paint_interface.h"
#include "engine/ui/screen_overlay.h"

#include <gtest/gtest.h>

using uitest::UiRig;

namespace {

// Paints small worlds into test painters and checks which calls arrive, in what order and with
// what colours. One painter stores each call for inspection, and the other only adds to a counter,
// so it takes no memory of its own while allocations are being counted. Tests build the scene
// through the rig, run frames where input has to be handled, then pass the world to the paint
// function.
struct Op {
    char kind;  // r(ect) p(icture) t(ext) c(ircle)
    engine::PixelRect rect;
    engine::Color color;
    std::string text;
};

// Keeps the calls in the order they were made, with rectangle, colour and text; text size,
// alignment, wrapping and the picture itself are dropped. The text is copied because a string_view
// does not own its characters.
class RecordingPainter : public engine::UiPainter {
public:
    std::vector<Op> ops;
    void fillRect(const engine::PixelRect& r, engine::Color c) override { ops.push_back({'r', r, c, {}}); }
    void drawPicture(const engine::PixelRect& r, const std::shared_ptr<engine::Picture>&, engine::Color c) override {
        ops.push_back({'p', r, c, {}});
    }
    void drawText(const engine::PixelRect& r, std::string_view text, float, engine::Color c, engine::TextAlign,
                  bool) override {
        ops.push_back({'t', r, c, std::string(text)});
    }
    void fillCircle(float x, float y, float radius, engine::Color c) override {
        // A circle is stored as the square around it, so it fits the same record as the other
        // shapes.
        ops.push_back({'c', {x - radius, y - radius, radius * 2, radius * 2}, c, {}});
    }
    // Position of the first text call that matches exactly, or -1 when the text was not painted.
    int indexOfText(std::string_view text) const {
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i].kind == 't' && ops[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

class CountingPainter : public engine::UiPainter {
public:
    int calls = 0;
    void fillRect(const engine::PixelRect&, engine::Color) override { ++calls; }
    void drawPicture(const engine::PixelRect&, const std::shared_ptr<engine::Picture>&, engine::Color) override {
        ++calls;
    }
    void drawText(const engine::PixelRect&, std::string_view, float, engine::Color, engine::TextAlign, bool) override {
        ++calls;
    }
    void fillCircle(float, float, float, engine::Color) override { ++calls; }
};

engine::Label& label(UiRig& rig, engine::SceneObject& parent, const char* text) {
    auto& l = rig.box(parent, text, {0, 0}, {300, 50}).addComponent<engine::Label>();
    l.text = text;
    return l;
}

// The object's position is a fraction of the screen measured from the bottom left, not a pixel
// position.
engine::ScreenOverlay& overlay(UiRig& rig, const char* name, glm::vec2 at) {
    auto& o = rig.world.createObject(name);
    o.transform().setPosition({at.x, at.y, 0});
    return o.addComponent<engine::ScreenOverlay>();
}

}  // namespace

TEST(Paint, OverlaysThenCanvasesBySortOrderThenOnScreenControls) {
    UiRig rig;
    // Created first but sorted last, so painting in creation order would fail the test.
    auto& top = rig.canvas("Top", 5);
    auto& bottom = rig.canvas("Bottom", 0);
    label(rig, top, "on top");
    label(rig, bottom, "underneath");
    // The label inside stays enabled itself; it must vanish because its parent is inactive.
    auto& hiddenPanel = rig.world.createObject("Hidden", &bottom);
    label(rig, hiddenPanel, "hidden");
    hiddenPanel.setActive(false);
    label(rig, bottom, "disabled").setEnabled(false);
    overlay(rig, "Crosshair", {0.5f, 0.5f}).pixelInset = {-16, -16, 32, 32};
    rig.world.createObject("Play Mode").addComponent<engine::ShowTouchControls>();
    rig.frame();

    RecordingPainter painter;
    engine::paintInterface(rig.world, painter);
    ASSERT_FALSE(painter.ops.empty());
    EXPECT_EQ(painter.ops.front().kind, 'p') << "the overlay first";
    int under = painter.indexOfText("underneath"), over = painter.indexOfText("on top");
    // Needed before the comparison, because a missing text gives -1 and would count as painted
    // earlier.
    ASSERT_GE(under, 0);
    EXPECT_LT(under, over);
    EXPECT_EQ(painter.indexOfText("hidden"), -1);
    EXPECT_EQ(painter.indexOfText("disabled"), -1);
    EXPECT_GT(painter.indexOfText("FIRE"), over) << "the on-screen controls last";
}

TEST(Paint, ScreenOverlaysUseNormalisedPositionsFromTheBottomLeft) {
    UiRig rig;
    auto& crosshair = overlay(rig, "Crosshair", {0.5f, 0.5f});
    crosshair.pixelInset = {-16, -16, 32, 32};
    auto& fade = overlay(rig, "Fade", {0.5f, 0.5f});
    fade.screenSize = {1, 1};
    auto& marker = overlay(rig, "Marker", {0.25f, 0.75f});
    marker.pixelInset = {0, 0, 10, 10};

    auto expectRect = [&](const engine::ScreenOverlay& o, engine::PixelRect want) {
        engine::PixelRect r = o.screenRect(rig.screen);
        EXPECT_NEAR(r.x, want.x, 1e-3f) << o.object().name();
        EXPECT_NEAR(r.y, want.y, 1e-3f) << o.object().name();
        EXPECT_NEAR(r.width, want.width, 1e-3f) << o.object().name();
        EXPECT_NEAR(r.height, want.height, 1e-3f) << o.object().name();
    };
    // The centre is (640, 360), and the inset moves the corner by -16 each way.
    expectRect(crosshair, {624, 344, 32, 32});
    expectRect(fade, {0, 0, 1280, 720});
    // 0.75 from the bottom is y = 180 in pixels from the top. The 10 pixel rectangle extends
    // upwards from there, so its top is at 170.
    expectRect(marker, {320, 170, 10, 10});  // 3/4 up the screen is near its top

    fade.drawOrder = -1;
    crosshair.setEnabled(false);
    RecordingPainter painter;
    engine::paintInterface(rig.world, painter);
    // The disabled crosshair is left out, which leaves the fade and the marker.
    ASSERT_EQ(painter.ops.size(), 2u);
    EXPECT_EQ(painter.ops[0].rect.width, 1280) << "the lower draw order first";
}

TEST(Paint, ButtonImagesShowPressedAndDisabledStates) {
    UiRig rig;
    auto& button = rig.button(rig.canvas(), "Button", {0, 0});
    auto& image = *button.object().getComponent<engine::Image>();
    image.color = {0, 1, 0.8f, 1};
    // Paints into a fresh painter each time and returns the colour of the first call, which is the
    // button's image. at() throws if nothing was painted.
    auto paintedColor = [&] {
        RecordingPainter painter;
        engine::paintInterface(rig.world, painter);
        return painter.ops.at(0).color;
    };
    EXPECT_EQ(paintedColor(), image.color);
    // Posting the press is not enough: the frame after it lets the button take it in.
    rig.down(rig.centerOf(button.object()));
    rig.frame();
    EXPECT_NEAR(paintedColor().b, 0.8f * 0.78f, 1e-5f);
    // Released before the button is disabled, so the pressed tint does not mix with the disabled
    // one.
    rig.up(rig.centerOf(button.object()));
    rig.frame();
    button.interactable = false;
    // No frame runs in between, so the paint pass has to see the disabled state by itself.
    EXPECT_NEAR(paintedColor().a, 0.5f, 1e-5f);
}

TEST(Paint, ASteadyFrameAllocatesNothing) {
    UiRig rig;
    rig.world.createObject("Play Mode").addComponent<engine::ShowTouchControls>();
    auto& canvas = rig.canvas();
    for (int i = 0; i < 6; ++i) {
        rig.button(canvas, "Button " + std::to_string(i), {i * 30.0f - 90, 200});
        // Text of this length lives on the heap, so any copy of it made while painting would show
        // in the count.
        label(rig, canvas, "A label long enough to leave the small-string buffer");
    }
    auto& slider = rig.box(canvas, "Slider", {0, -100}, {400, 40}).addComponent<engine::Slider>();
    // Bound so that calling a handler by name is part of the measured frame.
    slider.onValueChanged = {engine::Ref<engine::Component>(rig.receiver), "TakeFloat", {}};
    rig.box(canvas, "Toggle", {0, 0}, {50, 50}).addComponent<engine::Toggle>();
    overlay(rig, "Crosshair", {0.5f, 0.5f}).pixelInset = {-16, -16, 32, 32};

    CountingPainter painter;
    glm::vec2 sliderAt = rig.centerOf(slider.object());
    // One frame with both fingers moving. The slider finger steps through offsets of 0 to 60
    // pixels and then starts over, so the value keeps changing.
    auto frameWithInput = [&](int i) {
        rig.move(sliderAt + glm::vec2((i % 7) * 10.0f, 0), 1);  // dragging the slider
        rig.move({300.0f + (i % 5), 500.0f}, 2);                // walking with the stick
        rig.frame();
        engine::paintInterface(rig.world, painter);
    };
    // Both fingers go down before the loops and stay down; the moves use the same pointer ids, 1
    // and 2.
    rig.down(sliderAt, 1);
    rig.down({300, 500}, 2);
    for (int i = 0; i < 10; ++i) frameWithInput(i);  // buffers find their size

    long before = allocationCount();
    for (int i = 10; i < 40; ++i) frameWithInput(i);
    EXPECT_EQ(allocationCount() - before, 0);
    // Zero allocations would prove little if the frames did nothing, so these lines confirm that
    // painting, the slider's handler and the stick all ran.
    EXPECT_GT(painter.calls, 0);
    EXPECT_GT(rig.receiver.calls, 0);
    EXPECT_NE(rig.world.controls().axis("Joystick Move X"), 0.0f);
}
