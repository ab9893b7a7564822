/*
 * Turns one SDL event into at most one InputEvent, with positions in drawable pixels for mouse and
 * fingers alike. translateEvent fills a fresh event in a switch on the SDL type and appends it at
 * the end; an early return inside the switch means that nothing is appended. Three lookup helpers
 * map SDL's button and axis numbers to the engine's enums and give nullopt for the ones they do
 * not list, which drops the event.
 */
#include "engine/platform/event_translation.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Matches by name instead of casting the number, so the engine's enum need not follow SDL's order.
// A button added to GamepadButton stays silent until it has a case here.
std::optional<GamepadButton> gamepadButton(std::uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// Sticks and triggers share this table and the scaling in translateEvent, where a trigger runs
// from 0 to 1 and a stick from -1 to 1.
std::optional<GamepadAxis> gamepadAxis(std::uint8_t a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

// SDL's side buttons, X1 and X2, fall to the default and are dropped.
std::optional<MouseButton> mouseButton(std::uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

void translateEvent(const SDL_Event& e, const PointerSpace& space, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            // The name belongs to the layout's key code, not to a place on the keyboard; a key
            // without a name is dropped.
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (!name || !*name) return;
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.key = name;
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputEventType::MouseMove;
            // At 2 pixels per point, a mouse at point 100 becomes pixel 200. The motion is scaled
            // too, so that x and dx stay in one unit.
            ev.x = static_cast<float>(e.motion.x) * space.pixelsPerPointX;
            ev.y = static_cast<float>(e.motion.y) * space.pixelsPerPointY;
            ev.dx = static_cast<float>(e.motion.xrel) * space.pixelsPerPointX;
            ev.dy = static_cast<float>(e.motion.yrel) * space.pixelsPerPointY;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            auto button = mouseButton(e.button.button);
            if (!button) return;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
            // ev.button carries mouse and gamepad buttons alike as ints; ev.type tells which enum
            // the number belongs to.
            ev.button = static_cast<int>(*button);
            ev.x = static_cast<float>(e.button.x) * space.pixelsPerPointX;
            ev.y = static_cast<float>(e.button.y) * space.pixelsPerPointY;
            break;
        }
        case SDL_MOUSEWHEEL:
            // A purely sideways scroll has a y of 0 and ends here.
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return;
            ev.type = InputEventType::MouseWheel;
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives
            // both settings one direction, so a flipped -1 becomes 1.
            ev.dy = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                      : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                               : InputEventType::PointerMove;
            ev.pointerId = static_cast<std::int64_t>(e.tfinger.fingerId);
            // Finger positions are fractions of the window: 0.25 on a width of 1920 pixels is 480.
            // A touch past the edge, say 1.02, is held to 1920; the motion below is not clamped.
            ev.x = std::clamp(e.tfinger.x, 0.0f, 1.0f) * static_cast<float>(space.width);
            ev.y = std::clamp(e.tfinger.y, 0.0f, 1.0f) * static_cast<float>(space.height);
            ev.dx = e.tfinger.dx * static_cast<float>(space.width);
            ev.dy = e.tfinger.dy * static_cast<float>(space.height);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = gamepadAxis(e.caxis.axis);
            if (!axis) return;
            // The raw value spans -32768 to 32767. Dividing by 32767 leaves the lowest slightly
            // below -1, which the clamp cuts to exactly -1.
            ev.type = InputEventType::GamepadAxis;
            ev.axis = static_cast<int>(*axis);
            // SDL's sticks read down as positive; the bindings know that.
            ev.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto button = gamepadButton(e.cbutton.button);
            if (!button) return;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown
                                                         : InputEventType::GamepadButtonUp;
            ev.button = static_cast<int>(*button);
            break;
        }
        default:
            return;
    }
    out.push_back(std::move(ev));
}

}  // namespace engine
