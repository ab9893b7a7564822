// Sliders and toggles: ranges, steps and when their bindings run.

#include "ui_rig.h"

#include <gtest/gtest.h>

using engine::Value;
using uitest::UiRig;

namespace {

// Drives a slider and a toggle with finger events and checks their state and how often their
// handlers run. The slider rig extends the common rig with one slider bound to the receiver and
// remembers its track rectangle, so tests can aim at fractions of the track. Events take effect
// when a frame runs, and the receiver's call count then tells a real change from a repeat.
struct SliderRig : UiRig {
    engine::Slider& slider;
    engine::PixelRect track;

    // Relies on initialisation order: the base rig first, because makeSlider needs its world and
    // receiver, then the slider, then the track read from it.
    explicit SliderRig(float lo = 0, float hi = 10) : slider(makeSlider(lo, hi)), track(rectOf(slider.object())) {}

    engine::Slider& makeSlider(float lo, float hi) {
        auto& s = box(canvas(), "Sensitivity", {0, 0}, {400, 40}).addComponent<engine::Slider>();
        s.minValue = lo;
        s.maxValue = hi;
        // The starting value is written straight to the field before the binding exists, so the
        // call count begins at zero.
        s.value = lo;
        s.onValueChanged = {engine::Ref<engine::Component>(receiver), "TakeFloat", {}};
        return s;
    }
    // A point at half the track's height. Fractions outside 0 to 1 give points off its ends.
    glm::vec2 at(float fraction) const { return {track.x + track.width * fraction, track.y + track.height * 0.5f}; }
};

}  // namespace

TEST(Slider, ADragSetsTheValueAndClampsToTheRange) {
    SliderRig rig(0, 10);
    rig.down(rig.at(0.5f));
    rig.frame();
    EXPECT_FLOAT_EQ(rig.slider.value, 5.0f) << "a finger on the track jumps there";
    rig.move(rig.at(1.8f));
    rig.frame();
    EXPECT_FLOAT_EQ(rig.slider.value, 10.0f);
    rig.move(rig.at(-3.0f) + glm::vec2(0, 300));  // off the track, below it: only x counts
    rig.frame();
    EXPECT_FLOAT_EQ(rig.slider.value, 0.0f);
    rig.up(rig.at(-3.0f));
    rig.frame();
    EXPECT_FLOAT_EQ(rig.receiver.lastFloat, 0.0f);
    // The changes are 0 to 5, 5 to 10 and 10 to 0; lifting the finger where it already was adds
    // none.
    EXPECT_EQ(rig.receiver.calls, 3) << "one call per change";

    rig.slider.wholeNumbers = true;
    // 0.37 of the range is 3.7, which rounds to 4.
    rig.tap(rig.at(0.37f));
    EXPECT_FLOAT_EQ(rig.slider.value, 4.0f);
    rig.slider.setValue(99.0f);
    EXPECT_FLOAT_EQ(rig.slider.value, 10.0f) << "code is held to the range too";
}

TEST(Slider, GrabbingTheHandleDoesNotJumpAndNoChangeCallsNothing) {
    SliderRig rig(0, 1);
    rig.slider.setValueWithoutNotify(0.3f);
    // Three pixels off the handle's centre: a jump to the finger would shift the value by 3 / 400
    // = 0.0075.
    glm::vec2 handle{rig.slider.handleX(0.3f, rig.track) + 3, rig.track.y + rig.track.height * 0.5f};
    rig.down(handle);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.slider.value, 0.3f);
    EXPECT_EQ(rig.receiver.calls, 0);
    rig.move(handle + glm::vec2(rig.track.width * 0.5f, 0));
    rig.up(handle + glm::vec2(rig.track.width * 0.5f, 0));
    rig.frame();
    EXPECT_FLOAT_EQ(rig.slider.value, 0.8f) << "moved by the drag, not to the finger's offset";
}

TEST(Slider, ValuesSetByAFingerLandOnAFineDecimalStep) {
    SliderRig rig(0, 1);
    // The extra 0.013 pixels would give about 0.80003 without rounding; the check below is exact
    // on purpose.
    rig.tap({rig.track.x + rig.track.width * 0.8f + 0.013f, rig.track.y + 5});
    EXPECT_EQ(rig.slider.value, 0.8f) << "saved as 0.8, not 0.80003";
}

TEST(Toggle, ItsBindingRunsOnChangesOnlyWithTheNewState) {
    UiRig rig;
    auto& toggle = rig.box(rig.canvas(), "AutomaticFiringToggle", {0, 0}, {60, 60}).addComponent<engine::Toggle>();
    toggle.onValueChanged = {engine::Ref<engine::Component>(rig.receiver), "TakeBool", {}};
    ASSERT_TRUE(toggle.isOn);

    rig.tap(rig.centerOf(toggle.object()));
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(rig.receiver.calls, 1);
    EXPECT_FALSE(rig.receiver.lastBool);

    toggle.setIsOn(false);
    EXPECT_EQ(rig.receiver.calls, 1) << "no change, no call";
    toggle.setIsOn(true);
    EXPECT_EQ(rig.receiver.calls, 2);
    EXPECT_TRUE(rig.receiver.lastBool);

    const auto& info = toggle.typeInfo();
    // The toggle is on at this point, so this write is a real change and still must not reach the
    // handler.
    ASSERT_TRUE(info.field("isOn")->set(toggle, Value::fromBool(false)));
    EXPECT_EQ(rig.receiver.calls, 2) << "data and scripts write the state without the handler";
    Value read = info.field("value")->get(toggle);
    EXPECT_EQ(read.kind, engine::ValueKind::Bool);
    EXPECT_FALSE(read.boolean);

    rig.down(rig.centerOf(toggle.object()));
    // The toggle is 60 wide, so 300 pixels to the side is well outside it.
    rig.up(rig.centerOf(toggle.object()) + glm::vec2(300, 0));
    rig.frame();
    EXPECT_FALSE(toggle.isOn) << "a press that ends elsewhere does not flip it";
}
