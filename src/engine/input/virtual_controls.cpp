/*
 * Stores the state of named axes, buttons and keys that game code reads. Axis values change as
 * soon as they are set, but presses and releases are only queued, and beginFrame turns them into
 * held, down and up. Reading an unknown name gives zero or false and creates nothing, while
 * writing or declaring one adds it.
 */
#include "engine/input/virtual_controls.h"

namespace engine {

const VirtualControls::Switch* VirtualControls::lookup(const SwitchMap& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

VirtualControls::Switch& VirtualControls::entry(SwitchMap& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), Switch{}).first;
    return it->second;
}

float VirtualControls::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.value;
}
float VirtualControls::axisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}
bool VirtualControls::button(std::string_view name) const {
    const Switch* s = lookup(buttons_, name);
    return s && s->held;
}
bool VirtualControls::buttonDown(std::string_view name) const {
    const Switch* s = lookup(buttons_, name);
    return s && s->down;
}
bool VirtualControls::buttonUp(std::string_view name) const {
    const Switch* s = lookup(buttons_, name);
    return s && s->up;
}
bool VirtualControls::key(std::string_view name) const {
    const Switch* s = lookup(keys_, name);
    return s && s->held;
}
bool VirtualControls::keyDown(std::string_view name) const {
    const Switch* s = lookup(keys_, name);
    return s && s->down;
}
bool VirtualControls::keyUp(std::string_view name) const {
    const Switch* s = lookup(keys_, name);
    return s && s->up;
}

// Overwrites and does not add up, so the last call before a read wins.
void VirtualControls::setAxis(std::string_view name, float value, float raw) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    it->second.value = value;
    it->second.raw = raw;
}

void VirtualControls::pressButton(std::string_view name) {
    Switch& s = entry(buttons_, name);
    // A press drops a release still waiting from before it, so the switch ends the frame held.
    s.pressQueued = true;
    s.releaseQueued = false;
}
void VirtualControls::releaseButton(std::string_view name) {
    // Leaves a queued press alone: a tap that starts and ends between two frames is still seen.
    entry(buttons_, name).releaseQueued = true;
}
void VirtualControls::pressKey(std::string_view name) {
    Switch& s = entry(keys_, name);
    s.pressQueued = true;
    s.releaseQueued = false;
}
void VirtualControls::releaseKey(std::string_view name) {
    entry(keys_, name).releaseQueued = true;
}

void VirtualControls::declareAxis(std::string_view name) {
    // Declaring an existing axis keeps its current value.
    if (!axes_.contains(name)) axes_.emplace(std::string(name), Axis{});
}
void VirtualControls::declareButton(std::string_view name) {
    entry(buttons_, name);
}
bool VirtualControls::hasAxis(std::string_view name) const {
    return axes_.contains(name);
}
bool VirtualControls::hasButton(std::string_view name) const {
    return buttons_.contains(name);
}

// Moves each switch one step per frame. For press and release queued together, the first call sets
// held and down, the second clears held and sets up, and the third clears up.
void VirtualControls::latch(SwitchMap& map) {
    for (auto& [name, s] : map) {
        s.down = false;
        s.up = false;
        if (s.pressQueued) {
            s.pressQueued = false;
            // A repeated press of a held switch gives no second down.
            if (!s.held) {
                s.held = true;
                s.down = true;
            }
            // A release that came with the press waits for the next frame.
            continue;
        }
        if (s.releaseQueued) {
            s.releaseQueued = false;
            // A release of something not held gives no up.
            if (s.held) {
                s.held = false;
                s.up = true;
            }
        }
    }
}

// Meant to run once per frame: a second call would clear down and up before anyone read them.
void VirtualControls::beginFrame() {
    latch(buttons_);
    latch(keys_);
}

// Presses not yet latched are dropped without a trace. Held switches get a queued release, so
// readers still see up after the next beginFrame, while axes go to zero at once.
void VirtualControls::releaseAll() {
    for (auto* map : {&buttons_, &keys_})
        for (auto& [name, s] : *map) {
            s.pressQueued = false;
            s.releaseQueued = s.held;
        }
    for (auto& [name, a] : axes_) a = Axis{};
}

}  // namespace engine
