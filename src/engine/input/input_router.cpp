/*
 * Collects device events between frames and hands them on once per frame. post fills a queue;
 * beginFrame settles focus and layout, swaps the queue out and runs each event through dispatch.
 * Left clicks and fingers pass through a small table of pointers that records who took each one at
 * its down event, and later moves and ups are looked up there. Keys, the wheel, the gamepad and
 * the other mouse buttons go straight to the device controls. Device and touch values then meet in
 * one mixer, which is flushed last.
 */
#include "engine/input/input_router.h"

#include "engine/log/log.h"
#include "engine/ui/screen.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// A single NaN would spread through the distances and drag sums worked out from these numbers, so
// all five are checked whatever the event type.
bool finiteNumbers(const InputEvent& e) {
    return std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.dx) && std::isfinite(e.dy) &&
           std::isfinite(e.value);
}

bool validMouseButton(int b) {
    return b >= 1 && b <= 3;
}
// Relies on the enum starting at 0 without gaps and ending with TriggerRight, so 0 to 5 pass. An
// axis added after it is refused until this bound changes; the button check below has the same tie
// to DpadRight.
bool validGamepadAxis(int a) {
    return a >= 0 && a <= static_cast<int>(GamepadAxis::TriggerRight);
}
bool validGamepadButton(int b) {
    return b >= 0 && b <= static_cast<int>(GamepadButton::DpadRight);
}

}  // namespace

// The mixer has to be built before the device and touch controls, which receive it; the member
// order in the class decides that. The touch controls keep a reference to the bindings, so the
// bindings must outlive the router.
InputRouter::InputRouter(World& world, const ControlBindings& bindings)
    : world_(world),
      mixer_(world.controls(), bindings),
      devices_(world.controls(), mixer_, bindings),
      touch_(mixer_, bindings) {
    // Both vectors get the same room because beginFrame swaps them every frame.
    queue_.reserve(256);
    dispatching_.reserve(256);
    // Made now, outside any frame step, so beginFrame never adds a system mid-frame.
    screenOf(world);
}

void InputRouter::post(const InputEvent& event) {
    if (!finiteNumbers(event)) return;
    if (queue_.size() >= kMaxQueuedEvents) {
        // Nobody is running frames; dropping beats growing without end.
        if (!warnedFull_) log::warning("input queue full: events dropped until the next frame");
        // Stays set until beginFrame clears it, so a stalled frame loop logs one line and not one
        // per event.
        warnedFull_ = true;
        return;
    }
    queue_.push_back(event);
}

void InputRouter::beginFrame(World& world) {
    const Screen& screen = screenOf(world);
    // Compares with the previous frame, so letting go happens once, at the moment focus is lost.
    // It runs before the queue is dispatched, so old holds are gone before new events count.
    if (focused_ && !screen.focused) loseFocus();
    focused_ = screen.focused;
    touch_.updateLayout(screen);

    // Events posted while these run (a click that posts more) wait for the next frame.
    std::swap(queue_, dispatching_);
    warnedFull_ = false;
    for (const InputEvent& e : dispatching_) dispatch(e);
    dispatching_.clear();

    // Contributions come after dispatch so that this frame's events are already in them, and
    // before the flush that ends the mixer's frame.
    devices_.contribute(world.time().unscaledDeltaTime);
    touch_.contribute();
    mixer_.flush();
}

void InputRouter::beforeSceneUnload(World&) {
    cancelPointers();
}

void InputRouter::dispatch(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
            devices_.key(e.key, true);
            break;
        case InputEventType::KeyUp:
            devices_.key(e.key, false);
            break;
        case InputEventType::MouseMove:
            // While the interface or an on-screen button owns the left click, movement goes to
            // that owner as a position. With no click, or one that went to the bindings, it goes
            // to the devices as relative motion.
            if (Pointer* p = pointer(kMousePointerId); p && p->owner != Owner::Bindings) {
                pointerMove(kMousePointerId, e.x, e.y);
            } else {
                devices_.mouseMotion(e.dx, e.dy);
            }
            break;
        case InputEventType::MouseButtonDown:
            if (!validMouseButton(e.button)) break;
            if (e.button == static_cast<int>(MouseButton::Left)) {
                pointerDown(kMousePointerId, e.x, e.y, true);
            } else {
                devices_.mouseButton(static_cast<MouseButton>(e.button), true);
            }
            break;
        case InputEventType::MouseButtonUp:
            if (!validMouseButton(e.button)) break;
            if (e.button == static_cast<int>(MouseButton::Left)) {
                pointerUp(kMousePointerId, e.x, e.y);
            } else {
                devices_.mouseButton(static_cast<MouseButton>(e.button), false);
            }
            break;
        case InputEventType::MouseWheel:
            devices_.mouseWheel(e.dy);
            break;
        case InputEventType::PointerDown:
            // A real finger never uses the mouse's id; one that does would steal its state.
            if (e.pointerId != kMousePointerId) pointerDown(e.pointerId, e.x, e.y, false);
            break;
        case InputEventType::PointerMove:
            if (e.pointerId != kMousePointerId) pointerMove(e.pointerId, e.x, e.y);
            break;
        case InputEventType::PointerUp:
            if (e.pointerId != kMousePointerId) pointerUp(e.pointerId, e.x, e.y);
            break;
        case InputEventType::GamepadAxis:
            if (validGamepadAxis(e.axis)) devices_.gamepadAxis(static_cast<GamepadAxis>(e.axis), e.value);
            break;
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp:
            if (validGamepadButton(e.button))
                devices_.gamepadButton(static_cast<GamepadButton>(e.button),
                                       e.type == InputEventType::GamepadButtonDown);
            break;
    }
}

// Skips free slots because lifting a pointer clears only its owner: the old id stays behind in the
// slot and would otherwise still match.
InputRouter::Pointer* InputRouter::pointer(std::int64_t id) {
    for (Pointer& p : pointers_)
        if (p.owner != Owner::None && p.id == id) return &p;
    return nullptr;
}

// Offers a new pointer to the interface, then the touch controls, then, for the mouse alone, the
// bindings. The first taker is stored as its owner.
void InputRouter::pointerDown(std::int64_t id, float x, float y, bool isMouse) {
    if (Pointer* stale = pointer(id)) cancelPointer(*stale);  // the platform lost its up event
    Pointer* slot = nullptr;
    for (Pointer& p : pointers_) {
        if (p.owner == Owner::None) {
            slot = &p;
            break;
        }
    }
    // With all 16 slots in use the pointer is ignored before anyone is offered it, so no target
    // takes a pointer whose up could not be delivered.
    if (!slot) return;

    Owner owner = Owner::None;
    if (interface_ && interface_->pointerDown(id, x, y)) {
        owner = Owner::Interface;
    } else if (isMouse ? touch_.buttonDown(id, x, y) : touch_.pointerDown(id, x, y)) {
        owner = Owner::Touch;
    } else if (isMouse) {
        devices_.mouseButton(MouseButton::Left, true);
        owner = Owner::Bindings;
    }
    // A finger nobody wanted is not stored, so its later moves and up find no slot and do nothing.
    if (owner != Owner::None) *slot = {id, owner};
}

void InputRouter::pointerMove(std::int64_t id, float x, float y) {
    Pointer* p = pointer(id);
    if (!p) return;
    if (p->owner == Owner::Interface && interface_) interface_->pointerMove(id, x, y);
    if (p->owner == Owner::Touch) touch_.pointerMove(id, x, y);
}

void InputRouter::pointerUp(std::int64_t id, float x, float y) {
    Pointer* p = pointer(id);
    if (!p) return;
    // The slot is freed before the owner is told, so a handler that leads back into cancelPointers
    // does not have the same pointer ended twice.
    Owner owner = std::exchange(p->owner, Owner::None);
    switch (owner) {
        case Owner::Interface:
            if (interface_) interface_->pointerUp(id, x, y);
            break;
        case Owner::Touch:
            touch_.pointerUp(id, x, y);
            break;
        case Owner::Bindings:
            devices_.mouseButton(MouseButton::Left, false);
            break;
        case Owner::None:
            break;
    }
}

// Ends a pointer without a click. The bindings have no cancel of their own, so they get an
// ordinary left button release. A slot that is already free passes through unchanged.
void InputRouter::cancelPointer(Pointer& p) {
    Owner owner = std::exchange(p.owner, Owner::None);
    switch (owner) {
        case Owner::Interface:
            if (interface_) interface_->pointerCancel(p.id);
            break;
        case Owner::Touch:
            touch_.pointerCancel(p.id);
            break;
        case Owner::Bindings:
            devices_.mouseButton(MouseButton::Left, false);
            break;
        case Owner::None:
            break;
    }
}

void InputRouter::cancelPointers() {
    for (Pointer& p : pointers_) cancelPointer(p);
    // Also clears look travel gathered but not yet contributed, which cancelling pointers one by
    // one would leave behind.
    touch_.cancelAll();
}

void InputRouter::loseFocus() {
    // Keys released while another window had focus never reach us: let go of everything.
    cancelPointers();
    devices_.forgetHeld();
    mixer_.releaseAll();
    world_.controls().releaseAll();
}

InputRouter& inputOf(World& world) {
    if (InputRouter* router = world.findSystem<InputRouter>()) return *router;
    return world.addSystem<InputRouter>(world);
}

}  // namespace engine
