#pragma once
// Where every source meets: several sources may hold the same button (mouse
// and on-screen Fire) or push the same axis (touch stick and gamepad stick).
// The mixer counts holders and sums axes, and writes the virtual controls only
// when something changes, so values set by scripts or tests are not
// overwritten by idle devices.

#include "engine/input/control_bindings.h"
#include "engine/input/virtual_controls.h"

#include <string_view>
#include <vector>

namespace engine {

class ControlMixer {
public:
    static constexpr int kNoSlot = -1;

    // Declares every name of the bindings in the controls.
    ControlMixer(VirtualControls& controls, const ControlBindings& bindings);

    // Slots are resolved once, when sources are built; kNoSlot for unknown names.
    int buttonSlot(std::string_view name) const;
    int axisSlot(std::string_view name) const;

    void hold(int buttonSlot);
    void letGo(int buttonSlot);
    bool held(int buttonSlot) const;

    // Contributions for this frame; flush() writes them.
    void addAxis(int axisSlot, float value, float raw);
    void flush();

    // Drops every hold and zeroes every axis a source was pushing.
    void releaseAll();

private:
    struct ButtonSlot {
        std::string_view name;
        int holders = 0;
    };
    struct AxisSlot {
        std::string_view name;
        bool bounded = true;
        float value = 0.0f;
        float raw = 0.0f;
        bool wroteNonZero = false;  // last write was not 0: the next idle frame writes 0 once
    };

    VirtualControls& controls_;
    std::vector<ButtonSlot> buttons_;
    std::vector<AxisSlot> axes_;
};

}  // namespace engine
