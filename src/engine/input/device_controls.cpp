/*
 * Turns keyboard, mouse and gamepad events into button holds and axis contributions on the mixer.
 * The constructor resolves control names to slots, and the event methods match against the
 * resulting tables. Button changes reach the mixer at once, whereas axis state is stored until
 * contribute passes it on, so contribute has to run before the mixer's flush for the same frame.
 * The bindings are held by reference and their names as views, so they must outlive this object.
 */
#include "engine/input/device_controls.h"

#include <algorithm>

namespace engine {

DeviceControls::DeviceControls(VirtualControls& controls, ControlMixer& mixer, const ControlBindings& bindings)
    : controls_(controls),
      mixer_(mixer),
      bindings_(bindings),
      mouseXSlot_(mixer.axisSlot(bindings.mouse.xAxis)),
      mouseYSlot_(mixer.axisSlot(bindings.mouse.yAxis)),
      wheelSlot_(mixer.axisSlot(bindings.mouse.wheelAxis)) {
    for (const KeyBinding& k : bindings.keys) keys_.push_back({k.key, {mixer.buttonSlot(k.button)}});
    for (const KeyAxisBinding& k : bindings.keyAxes) {
        int slot = mixer.axisSlot(k.axis);
        // Key pairs on the same axis share one filter: A/D and Left/Right both feed Horizontal,
        // and two filters would add their values together. An index is stored because push_back
        // may move the elements.
        auto it = std::find_if(filteredAxes_.begin(), filteredAxes_.end(),
                               [slot](const FilteredAxis& f) { return f.slot == slot; });
        std::size_t index = static_cast<std::size_t>(it - filteredAxes_.begin());
        if (it == filteredAxes_.end()) filteredAxes_.push_back({slot, {}});
        keyAxes_.push_back({k.negativeKey, k.positiveKey, index});
    }
    for (const MouseButtonBinding& m : bindings.mouseButtons)
        mouseButtons_.push_back({m.button, {mixer.buttonSlot(m.control)}});
    for (const GamepadButtonBinding& g : bindings.gamepadButtons) {
        if (g.isKey) {
            padButtons_.push_back({g.button, g.control, {ControlMixer::kNoSlot}});
        } else {
            padButtons_.push_back({g.button, {}, {mixer.buttonSlot(g.control)}});
        }
    }
    for (const GamepadButtonAxisBinding& g : bindings.gamepadButtonAxes)
        padButtonAxes_.push_back({g.button, mixer.axisSlot(g.axis), g.direction});
    for (const GamepadAxisBinding& g : bindings.gamepadAxes)
        padAxes_.push_back({g.axis, mixer.axisSlot(g.control), g.scale});
}

void DeviceControls::setHold(Hold& hold, bool down) {
    // Key repeat sends downs without ups; only the first one counts.
    if (hold.held == down) return;
    // Each entry has its own flag, so W and Up count as two holders and Forward stays pressed
    // until both are up.
    hold.held = down;
    if (down) {
        mixer_.hold(hold.slot);
    } else {
        mixer_.letGo(hold.slot);
    }
}

void DeviceControls::key(std::string_view name, bool down) {
    if (name.empty()) return;
    keyUnder(name, down);
    // Aliases call keyUnder rather than key, so an alias of an alias is not followed.
    for (const KeyAlias& alias : bindings_.keyAliases)
        if (alias.key == name) keyUnder(alias.alsoKey, down);
}

void DeviceControls::keyUnder(std::string_view name, bool down) {
    if (down) {
        controls_.pressKey(name);
    } else {
        controls_.releaseKey(name);
    }
    for (KeyEntry& k : keys_)
        if (k.key == name) setHold(k.hold, down);
    for (KeyAxisEntry& k : keyAxes_) {
        if (k.negativeKey == name) k.negativeHeld = down;
        if (k.positiveKey == name) k.positiveHeld = down;
    }
}

void DeviceControls::mouseButton(MouseButton button, bool down) {
    for (MouseEntry& m : mouseButtons_)
        if (m.button == button) setHold(m.hold, down);
}

void DeviceControls::mouseMotion(float dx, float dy) {
    mouseDx_ += dx;
    mouseDy_ += dy;
}

void DeviceControls::mouseWheel(float notches) {
    wheel_ += notches;
}

void DeviceControls::gamepadAxis(GamepadAxis axis, float value) {
    // The last reported value stays stored and is contributed every frame until another event
    // changes it.
    for (PadAxisEntry& p : padAxes_)
        if (p.axis == axis) p.value = std::clamp(value, -1.0f, 1.0f) * p.scale;
}

void DeviceControls::gamepadButton(GamepadButton button, bool down) {
    for (PadButtonEntry& p : padButtons_) {
        if (p.button != button) continue;
        if (!p.key.empty()) {
            // Going through key gives the pad button that key's bindings and aliases too. The flag
            // only filters repeats here, since the slot is kNoSlot.
            if (p.hold.held != down) key(p.key, down);
            p.hold.held = down;
        } else {
            setHold(p.hold, down);
        }
    }
    for (PadButtonAxisEntry& p : padButtonAxes_)
        if (p.button == button) p.held = down;
}

void DeviceControls::contribute(float dt) {
    for (FilteredAxis& f : filteredAxes_) {
        float target = 0.0f;
        for (const KeyAxisEntry& k : keyAxes_) {
            if (&filteredAxes_[k.filtered] != &f) continue;
            target += (k.positiveHeld ? 1.0f : 0.0f) - (k.negativeHeld ? 1.0f : 0.0f);
        }
        // D and Right together sum to 2 and become 1; A and D cancel to 0, which the filter treats
        // as nothing held.
        target = std::clamp(target, -1.0f, 1.0f);
        mixer_.addAxis(f.slot, f.filter.step(target, dt), target);
    }
    for (const PadButtonAxisEntry& p : padButtonAxes_)
        if (p.held) mixer_.addAxis(p.slot, p.direction, p.direction);
    for (const PadAxisEntry& p : padAxes_)
        if (p.value != 0.0f) mixer_.addAxis(p.slot, p.value, p.value);

    const MouseAxisBinding& m = bindings_.mouse;
    // Motion is already a distance, so dt plays no part: 20 pixels at 0.1 give 2.
    if (mouseDx_ != 0.0f) mixer_.addAxis(mouseXSlot_, mouseDx_ * m.perPixelX, mouseDx_ * m.perPixelX);
    if (mouseDy_ != 0.0f) mixer_.addAxis(mouseYSlot_, mouseDy_ * m.perPixelY, mouseDy_ * m.perPixelY);
    if (wheel_ != 0.0f) mixer_.addAxis(wheelSlot_, wheel_ * m.perNotch, wheel_ * m.perNotch);
    // Travel counts for one frame only, unlike held buttons and stick positions.
    mouseDx_ = mouseDy_ = wheel_ = 0.0f;
}

void DeviceControls::forgetHeld() {
    // Flags are cleared without calling letGo, so the mixer's holder counts remain until the
    // caller releases them. A late key-up then matches the cleared flag and setHold ignores it.
    for (KeyEntry& k : keys_) k.hold.held = false;
    for (KeyAxisEntry& k : keyAxes_) k.negativeHeld = k.positiveHeld = false;
    for (FilteredAxis& f : filteredAxes_) f.filter.reset();
    for (MouseEntry& m : mouseButtons_) m.hold.held = false;
    for (PadButtonEntry& p : padButtons_) p.hold.held = false;
    for (PadButtonAxisEntry& p : padButtonAxes_) p.held = false;
    for (PadAxisEntry& p : padAxes_) p.value = 0.0f;
    mouseDx_ = mouseDy_ = wheel_ = 0.0f;
}

}  // namespace engine
