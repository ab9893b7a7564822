/*
 * Merges what several sources send into one state per named control. Button changes go out at
 * once, on the first hold and the last release, while axis contributions are summed until flush
 * writes them and clears the sums for the next frame. Slots are indexes into two vectors filled by
 * the constructor and never resized later, so a resolved slot stays valid.
 */
#include "engine/input/control_mixer.h"

#include <algorithm>

namespace engine {

ControlMixer::ControlMixer(VirtualControls& controls, const ControlBindings& bindings) : controls_(controls) {
    buttons_.reserve(bindings.buttons.size());
    for (std::string_view name : bindings.buttons) {
        buttons_.push_back({name});
        controls_.declareButton(name);
    }
    axes_.reserve(bindings.axes.size());
    for (const AxisDeclaration& axis : bindings.axes) {
        axes_.push_back({axis.name, axis.bounded});
        controls_.declareAxis(axis.name);
    }
}

int ControlMixer::buttonSlot(std::string_view name) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].name == name) return static_cast<int>(i);
    return kNoSlot;
}

int ControlMixer::axisSlot(std::string_view name) const {
    for (std::size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name) return static_cast<int>(i);
    return kNoSlot;
}

void ControlMixer::hold(int slot) {
    if (slot < 0 || slot >= static_cast<int>(buttons_.size())) return;
    // With two holders the count goes 0, 1, 2 and only the first step presses; letGo mirrors this,
    // releasing on the return to 0.
    if (buttons_[slot].holders++ == 0) controls_.pressButton(buttons_[slot].name);
}

void ControlMixer::letGo(int slot) {
    if (slot < 0 || slot >= static_cast<int>(buttons_.size()) || buttons_[slot].holders == 0) return;
    if (--buttons_[slot].holders == 0) controls_.releaseButton(buttons_[slot].name);
}

bool ControlMixer::held(int slot) const {
    return slot >= 0 && slot < static_cast<int>(buttons_.size()) && buttons_[slot].holders > 0;
}

void ControlMixer::addAxis(int slot, float value, float raw) {
    if (slot < 0 || slot >= static_cast<int>(axes_.size())) return;
    axes_[slot].value += value;
    axes_[slot].raw += raw;
}

void ControlMixer::flush() {
    for (AxisSlot& a : axes_) {
        float value = a.value;
        float raw = a.raw;
        if (a.bounded) {
            value = std::clamp(value, -1.0f, 1.0f);
            raw = std::clamp(raw, -1.0f, 1.0f);
        }
        bool nonZero = value != 0.0f || raw != 0.0f;
        // An axis that returns to 0 is written once more, or the controls would keep its last
        // value.
        if (nonZero || a.wroteNonZero) controls_.setAxis(a.name, value, raw);
        a.wroteNonZero = nonZero;
        a.value = 0.0f;
        a.raw = 0.0f;
    }
}

void ControlMixer::releaseAll() {
    for (ButtonSlot& b : buttons_) {
        if (b.holders > 0) controls_.releaseButton(b.name);
        b.holders = 0;
    }
    for (AxisSlot& a : axes_) {
        if (a.wroteNonZero) controls_.setAxis(a.name, 0.0f, 0.0f);
        // Rebuilding the slot also drops sums not yet flushed, so they can't surface in a later
        // frame.
        a = AxisSlot{a.name, a.bounded};
    }
}

}  // namespace engine
