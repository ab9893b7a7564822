#pragma once
// Device-neutral input events. The platform turns window-system events into
// these; the control sources turn them into the virtual controls.

#include <cstdint>
#include <string>

namespace engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseMove,  // x, y position; dx, dy relative motion
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,   // dy: notches, positive away from the user
    PointerDown,  // a finger; pointerId stays the same until PointerUp
    PointerMove,
    PointerUp,
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp,
};

enum class MouseButton { Left = 1, Middle = 2, Right = 3 };

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    // Key names as the keyboard labels them: "W", "Escape", "Space", "Left Shift",
    // "Up", "Return", "Tab", "1".
    std::string key;
    int button = 0;  // MouseButton or GamepadButton
    int axis = 0;    // GamepadAxis
    std::int64_t pointerId = 0;
    float x = 0.0f;  // window pixels, origin top-left
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    float value = 0.0f;  // gamepad axis, -1 to 1 (triggers 0 to 1)
};

}  // namespace engine
