/*
 * Turns fingers, and the mouse on buttons, into stick, look and button input for the mixer, and
 * draws the controls. press gives a new finger one role, pointerMove updates the stick knob or
 * adds look travel according to that role, and release undoes it. Buttons reach the mixer at once
 * as holds, while stick and look wait for contribute, once per frame. Button state, bindings and
 * layout share one index order, and updateLayout has to run before touches can land on a button.
 */
#include "engine/input/touch_controls.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr Color kBaseColor{1, 1, 1, 0.12f};
constexpr Color kKnobColor{1, 1, 1, 0.35f};
constexpr Color kButtonColor{1, 1, 1, 0.22f};
constexpr Color kButtonHeldColor{1, 1, 1, 0.45f};
constexpr Color kLabelColor{1, 1, 1, 0.9f};

// Shortens a vector to maxLength and keeps its direction: (3, 4) with a limit of 1 becomes (0.6,
// 0.8). The second test keeps a zero vector out of the division even if the limit is negative.
glm::vec2 clampLength(glm::vec2 v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

// Mixer slots are looked up by name once here, so per-frame work uses plain indexes. The bindings
// are held by reference, and their button list must keep its size and order.
TouchControls::TouchControls(ControlMixer& mixer, const ControlBindings& bindings)
    : mixer_(mixer),
      bindings_(bindings),
      stickXSlot_(mixer.axisSlot(bindings.moveStick.xAxis)),
      stickYSlot_(mixer.axisSlot(bindings.moveStick.yAxis)),
      lookXSlot_(mixer.axisSlot(bindings.lookArea.xAxis)),
      lookYSlot_(mixer.axisSlot(bindings.lookArea.yAxis)) {
    buttons_.reserve(bindings.onScreenButtons.size());
    for (const OnScreenButtonBinding& b : bindings.onScreenButtons) buttons_.push_back({mixer.buttonSlot(b.control)});
}

void TouchControls::setShown(bool shown) {
    if (shown_ == shown) return;
    // After this the router may still send moves for a pointer it counts as ours; they find no
    // finger and are ignored.
    if (!shown) cancelAll();
    shown_ = shown;
}

// Several buttons may share one control name: all of them change here, while controlVisible
// reports the first match.
bool TouchControls::setControlVisible(std::string_view control, bool visible) {
    bool found = false;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (bindings_.onScreenButtons[i].control != control) continue;
        found = true;
        buttons_[i].visible = visible;
        if (visible) continue;
        for (Finger& f : fingers_) {
            if (f.role == Role::Button && f.button == static_cast<int>(i)) {
                release(f);
                f.role = Role::Dead;  // keeps its id so its later moves go nowhere
            }
        }
    }
    return found;
}

bool TouchControls::controlVisible(std::string_view control) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (bindings_.onScreenButtons[i].control == control) return buttons_[i].visible;
    return false;
}

void TouchControls::updateLayout(const Screen& screen) {
    ScreenKey key{screen.width,          screen.height,         screen.dpi, screen.safeArea.left, screen.safeArea.top,
                  screen.safeArea.right, screen.safeArea.bottom};
    // Lays out again only when one of these values differs. The key starts with a width and height
    // of -1, so the first real screen always gets a layout. A change in the bindings alone is not
    // noticed.
    if (key == laidOutFor_) return;
    laidOutFor_ = key;
    layoutTouchControls(bindings_, screen, layout_);
}

TouchControls::Finger* TouchControls::finger(std::int64_t id) {
    // The role test matters because a free entry has id 0, which a real finger may have too.
    for (Finger& f : fingers_)
        if (f.role != Role::Free && f.id == id) return &f;
    return nullptr;
}

TouchControls::Finger* TouchControls::freeFinger() {
    for (Finger& f : fingers_)
        if (f.role == Role::Free) return &f;
    return nullptr;
}

int TouchControls::buttonAt(glm::vec2 at) const {
    // Overlapping targets (tiny screens) go to the nearest centre.
    int best = -1;
    float bestDistance = 0.0f;
    // The layout's list is empty until the first updateLayout, hence both bounds.
    for (std::size_t i = 0; i < buttons_.size() && i < layout_.buttons.size(); ++i) {
        if (!buttons_[i].visible) continue;
        const TouchButtonPlace& place = layout_.buttons[i];
        float distance = glm::length(at - place.center);
        // A touch must lie within the radius before distance decides. With centres at x 100 and
        // 160 and radius 40, a touch at 132 is 32 and 28 away, so the second button gets it.
        if (distance <= place.radius && (best < 0 || distance < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Chooses the role of a new finger: button first, then stick, then look. False means it was not
// taken and no entry is used.
bool TouchControls::press(std::int64_t id, glm::vec2 at, bool buttonsOnly) {
    if (!shown_) return false;
    if (Finger* stale = finger(id)) release(*stale);  // its up never came
    Finger* f = freeFinger();
    if (!f) return false;

    int button = buttonAt(at);
    if (button >= 0) {
        *f = {id, Role::Button, button, at};
        // Counts fingers so that two on one button make a single hold, which ends when the last
        // one leaves.
        if (buttons_[button].fingers++ == 0) mixer_.hold(buttons_[button].slot);
        return true;
    }
    if (buttonsOnly) return false;
    // One finger drives the stick at a time; a second one in the zone becomes a look finger.
    if (!stickActive_ && layout_.stickZone.contains(at.x, at.y)) {
        *f = {id, Role::Stick, -1, at};
        stickActive_ = true;
        // The stick comes to the thumb: touching it never moves the player by itself.
        stickBase_ = at;
        stickKnob_ = at;
        return true;
    }
    *f = {id, Role::Look, -1, at};
    return true;
}

bool TouchControls::pointerDown(std::int64_t id, float x, float y) {
    return press(id, {x, y}, false);
}
bool TouchControls::buttonDown(std::int64_t id, float x, float y) {
    return press(id, {x, y}, true);
}

void TouchControls::pointerMove(std::int64_t id, float x, float y) {
    Finger* f = finger(id);
    if (!f) return;
    glm::vec2 at{x, y};
    switch (f->role) {
        case Role::Stick:
            stickKnob_ = at;
            break;
        case Role::Look:
            // Dividing by pixels per dp makes a swipe count the same on dense and coarse screens:
            // 30 pixels at 2 per dp add 15.
            lookDp_ += (at - f->last) / layout_.pixelsPerDp;
            break;
        case Role::Button:
            if (bindings_.onScreenButtons[f->button].dragLooks) lookDp_ += (at - f->last) / layout_.pixelsPerDp;
            break;
        case Role::Free:
        case Role::Dead:
            break;
    }
    // Updated for every role, so the next move measures from here and no travel counts twice.
    f->last = at;
}

// Gives back whatever the finger held and frees its entry. Lifting, cancelling and a repeated down
// all end here, which keeps the button counts and stickActive_ in step with the fingers.
void TouchControls::release(Finger& f) {
    if (f.role == Role::Button) {
        ButtonState& b = buttons_[f.button];
        if (b.fingers > 0 && --b.fingers == 0) mixer_.letGo(b.slot);
    } else if (f.role == Role::Stick) {
        stickActive_ = false;
    }
    f = Finger{};
}

void TouchControls::pointerUp(std::int64_t id, float x, float y) {
    // Applies the last position first, so travel between the final move and the lift still turns
    // the view.
    pointerMove(id, x, y);
    if (Finger* f = finger(id)) release(*f);
}

void TouchControls::pointerCancel(std::int64_t id) {
    if (Finger* f = finger(id)) release(*f);
}

void TouchControls::cancelAll() {
    for (Finger& f : fingers_)
        if (f.role != Role::Free) release(f);
    lookDp_ = {0.0f, 0.0f};
}

// Knob offset as a share of the stick radius, limited to length 1, with y flipped because pixels
// grow downwards. At radius 100, a knob 30 right and 40 above the base gives (0.3, 0.4); 200 to
// the right gives (1, 0).
glm::vec2 TouchControls::stickValue() const {
    if (!stickActive_ || layout_.stickRadius <= 0.0f) return {0.0f, 0.0f};
    glm::vec2 v = clampLength((stickKnob_ - stickBase_) / layout_.stickRadius, 1.0f);
    return {v.x, -v.y};
}

// The stick reports a position, so a still thumb keeps adding its value every frame. Look reports
// travel, so it is zeroed after use and a still finger adds nothing.
void TouchControls::contribute() {
    glm::vec2 stick = stickValue();
    if (stick.x != 0.0f) mixer_.addAxis(stickXSlot_, stick.x, stick.x);
    if (stick.y != 0.0f) mixer_.addAxis(stickYSlot_, stick.y, stick.y);
    float perDp = bindings_.lookArea.perDp;
    // Dragging up looks up.
    if (lookDp_.x != 0.0f) mixer_.addAxis(lookXSlot_, lookDp_.x * perDp, lookDp_.x * perDp);
    if (lookDp_.y != 0.0f) mixer_.addAxis(lookYSlot_, -lookDp_.y * perDp, -lookDp_.y * perDp);
    lookDp_ = {0.0f, 0.0f};
}

void TouchControls::paint(UiPainter& painter) const {
    if (!shown_) return;
    glm::vec2 base = stickActive_ ? stickBase_ : layout_.stickHome;
    // The drawn knob stops at the rim even when the thumb goes further; stickKnob_ itself keeps
    // the true position.
    glm::vec2 knob = stickActive_ ? base + clampLength(stickKnob_ - base, layout_.stickRadius) : base;
    painter.fillCircle(base.x, base.y, layout_.stickRadius, kBaseColor);
    painter.fillCircle(knob.x, knob.y, layout_.stickRadius * 0.45f, kKnobColor);

    for (std::size_t i = 0; i < buttons_.size() && i < layout_.buttons.size(); ++i) {
        if (!buttons_[i].visible) continue;
        const TouchButtonPlace& place = layout_.buttons[i];
        painter.fillCircle(place.center.x, place.center.y, place.radius,
                           buttons_[i].fingers > 0 ? kButtonHeldColor : kButtonColor);
        PixelRect box{place.center.x - place.radius, place.center.y - place.radius, place.radius * 2, place.radius * 2};
        // The label grows with the button between 10 and 22 dp. At 1 pixel per dp, radius 40 gives
        // 16.8 and radius 100 would give 42, cut to 22.
        float textSize = std::clamp(place.radius * 0.42f, 10.0f * layout_.pixelsPerDp, 22.0f * layout_.pixelsPerDp);
        painter.drawText(box, bindings_.onScreenButtons[i].label, textSize, kLabelColor, TextAlign::MiddleCenter,
                         false);
    }
}

}  // namespace engine
