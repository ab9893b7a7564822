#pragma once
// The virtual controls layer's state: named axes (value and raw value), named
// buttons and keys (held, and pressed/released for exactly one frame).
// Sources (on-screen controls, keyboard, mouse, gamepad, scripts) write it
// between frames; the world latches it at the start of each frame.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class VirtualControls {
public:
    // Game side, read during a frame. Unknown names read as 0 / false.
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;      // held
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;    // went up this frame
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;

    // Source side, written between frames.
    void setAxis(std::string_view name, float value, float raw);
    void setAxis(std::string_view name, float value) { setAxis(name, value, value); }
    // A press and release that both arrive before the next frame still
    // count: the button is down for one frame and up the next.
    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);
    void pressKey(std::string_view name);
    void releaseKey(std::string_view name);
    // Declares a name so it exists before any source touched it.
    void declareAxis(std::string_view name);
    void declareButton(std::string_view name);
    bool hasAxis(std::string_view name) const;
    bool hasButton(std::string_view name) const;

    // Called by the world at frame step 1.
    void beginFrame();
    // Lets go of every button and key and zeroes every axis (focus lost, scene reset).
    void releaseAll();

private:
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
        bool pressQueued = false;
        bool releaseQueued = false;
    };
    struct Axis {
        float value = 0.0f;
        float raw = 0.0f;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using SwitchMap = std::unordered_map<std::string, Switch, Hash, std::equal_to<>>;
    static void latch(SwitchMap& map);
    static const Switch* lookup(const SwitchMap& map, std::string_view name);
    static Switch& entry(SwitchMap& map, std::string_view name);

    std::unordered_map<std::string, Axis, Hash, std::equal_to<>> axes_;
    SwitchMap buttons_;
    SwitchMap keys_;
};

}  // namespace engine
