#pragma once
// Which device input feeds which virtual control. The whole mapping is data:
// default_bindings.cpp holds the one table; the sources only follow it.
//
// Value and raw value: analogue sources (sticks, triggers, mouse, touch)
// report the same number as both, since the game applies its own dead zones.
// Axes driven by keys differ: raw is the key state (-1, 0, 1), the value is
// that state smoothed by AxisFilter.

#include "engine/input/input_event.h"

#include <glm/vec2.hpp>

#include <span>
#include <string_view>

namespace engine {

struct AxisDeclaration {
    std::string_view name;
    // Sticks, triggers and the d-pad stay within -1..1 when sources add up;
    // mouse motion and the wheel do not.
    bool bounded = true;
};

// A key that holds a virtual button.
struct KeyBinding {
    std::string_view key;
    std::string_view button;
};

// A second name a key also reports under (the phone's back key is Escape).
struct KeyAlias {
    std::string_view key;
    std::string_view alsoKey;
};

// Two keys driving one axis through the gravity/sensitivity filter.
struct KeyAxisBinding {
    std::string_view negativeKey;
    std::string_view positiveKey;
    std::string_view axis;
};

struct MouseButtonBinding {
    MouseButton button;
    std::string_view control;
};

// Mouse motion and the wheel: axis value per pixel (per notch for the wheel).
struct MouseAxisBinding {
    std::string_view xAxis;
    std::string_view yAxis;
    std::string_view wheelAxis;
    float perPixelX = 0.1f;
    float perPixelY = -0.1f;  // window y grows downwards; looking up is positive
    float perNotch = 0.1f;
};

struct GamepadButtonBinding {
    GamepadButton button;
    std::string_view control;
    bool isKey = false;  // reports a key (Start is the pause key) instead of a button
};

// A gamepad button that pushes an axis one way (the d-pad).
struct GamepadButtonAxisBinding {
    GamepadButton button;
    std::string_view axis;
    float direction;
};

struct GamepadAxisBinding {
    GamepadAxis axis;
    std::string_view control;
    float scale;  // -1 flips the stick's downward y into "up is positive"
};

enum class ScreenCorner { BottomLeft, BottomRight, TopLeft, TopRight };

struct OnScreenButtonBinding {
    std::string_view control;
    std::string_view label;
    ScreenCorner corner;
    glm::vec2 centerDp;  // from that corner of the safe area, pointing inwards
    float diameterDp;
    // Dragging a finger that rests on it also turns the view (aim while firing).
    bool dragLooks = false;
};

struct OnScreenStickBinding {
    std::string_view xAxis;
    std::string_view yAxis;
    glm::vec2 homeDp;  // centre when idle, from the bottom-left safe corner
    float radiusDp;
    // Touches that start in this part of the safe area grab the stick.
    float zoneWidthFraction;
    float zoneTopFraction;  // the zone starts this far down from the top
};

struct OnScreenLookBinding {
    std::string_view xAxis;
    std::string_view yAxis;
    float perDp;  // axis value per dp of finger travel
};

struct ControlBindings {
    std::span<const AxisDeclaration> axes;
    std::span<const std::string_view> buttons;
    std::span<const KeyBinding> keys;
    std::span<const KeyAlias> keyAliases;
    std::span<const KeyAxisBinding> keyAxes;
    std::span<const MouseButtonBinding> mouseButtons;
    MouseAxisBinding mouse;
    std::span<const GamepadButtonBinding> gamepadButtons;
    std::span<const GamepadButtonAxisBinding> gamepadButtonAxes;
    std::span<const GamepadAxisBinding> gamepadAxes;
    OnScreenStickBinding moveStick;
    OnScreenLookBinding lookArea;
    std::span<const OnScreenButtonBinding> onScreenButtons;
    // The on-screen layout is designed for this many dp; smaller screens shrink it.
    glm::vec2 onScreenDesignDp;
    float minimumTargetDp;
};

const ControlBindings& defaultControlBindings();

}  // namespace engine
