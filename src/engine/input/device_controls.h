#pragma once
// Keyboard, mouse and gamepad as sources of the virtual controls, following
// the bindings table. Every key is also reported as a key by its own name, so
// the game can ask for key "Escape" or key "A" directly.

#include "engine/input/axis_filter.h"
#include "engine/input/control_bindings.h"
#include "engine/input/control_mixer.h"
#include "engine/input/virtual_controls.h"

#include <string_view>
#include <vector>

namespace engine {

class DeviceControls {
public:
    DeviceControls(VirtualControls& controls, ControlMixer& mixer, const ControlBindings& bindings);

    void key(std::string_view name, bool down);
    // Mouse buttons that reached the bindings (the interface did not take them).
    void mouseButton(MouseButton button, bool down);
    void mouseMotion(float dx, float dy);
    void mouseWheel(float notches);
    void gamepadAxis(GamepadAxis axis, float value);
    void gamepadButton(GamepadButton button, bool down);

    // Adds this frame's axes to the mixer; `dt` steps the key filters.
    void contribute(float dt);
    // Forgets everything held (focus lost); the caller releases the mixer and the controls.
    void forgetHeld();

private:
    struct Hold {
        int slot;
        bool held = false;
    };
    struct KeyEntry {
        std::string_view key;
        Hold hold;
    };
    struct FilteredAxis {
        int slot;
        AxisFilter filter;
    };
    struct KeyAxisEntry {
        std::string_view negativeKey;
        std::string_view positiveKey;
        std::size_t filtered;  // index into filteredAxes_
        bool negativeHeld = false;
        bool positiveHeld = false;
    };
    struct MouseEntry {
        MouseButton button;
        Hold hold;
    };
    struct PadButtonEntry {
        GamepadButton button;
        std::string_view key;  // non-empty: reports this key instead of a button
        Hold hold;
    };
    struct PadButtonAxisEntry {
        GamepadButton button;
        int slot;
        float direction;
        bool held = false;
    };
    struct PadAxisEntry {
        GamepadAxis axis;
        int slot;
        float scale;
        float value = 0.0f;
    };

    void setHold(Hold& hold, bool down);
    void keyUnder(std::string_view name, bool down);

    VirtualControls& controls_;
    ControlMixer& mixer_;
    const ControlBindings& bindings_;
    std::vector<KeyEntry> keys_;
    std::vector<FilteredAxis> filteredAxes_;
    std::vector<KeyAxisEntry> keyAxes_;
    std::vector<MouseEntry> mouseButtons_;
    std::vector<PadButtonEntry> padButtons_;
    std::vector<PadButtonAxisEntry> padButtonAxes_;
    std::vector<PadAxisEntry> padAxes_;
    int mouseXSlot_;
    int mouseYSlot_;
    int wheelSlot_;
    float mouseDx_ = 0.0f;
    float mouseDy_ = 0.0f;
    float wheel_ = 0.0f;
};

}  // namespace engine
