// SDL events into input events: names, pixels, fingers, gamepads, and the
// events that must not reach the game twice (key repeats, mouse events SDL
// makes up from touches).

#include "engine/platform/event_translation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::PointerSpace;

// A 1280 x 720 drawable in a window of half as many points (a high-density screen).
constexpr PointerSpace kSpace{2.0f, 2.0f, 1280, 720};

// Passes one event through translateEvent with the fixed space above and returns what was
// appended. The vector starts empty, so a dropped event shows up as an empty result and an event
// reported twice as a size of 2.
std::vector<InputEvent> translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    engine::translateEvent(e, kSpace, out);
    return out;
}

// The event starts zeroed, so fields the caller leaves out do not carry stray values. A nonzero
// repeat marks a press that comes from holding the key down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(EventTranslation, KeysGoByTheirNamesOncePerPress) {
    struct Case {
        SDL_Keycode sym;
        const char* name;
    } cases[] = {{SDLK_w, "W"},   {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_LSHIFT, "Left Shift"},
                 {SDLK_UP, "Up"}, {SDLK_RETURN, "Return"}, {SDLK_1, "1"},         {SDLK_AC_BACK, "AC Back"}};
    // Each key goes down and up, and both events must carry the same name, since a release under
    // another name would leave the key looking held.
    for (const Case& c : cases) {
        auto down = translate(key(SDL_KEYDOWN, c.sym));
        ASSERT_EQ(down.size(), 1u) << c.name;
        EXPECT_EQ(down[0].type, InputEventType::KeyDown);
        EXPECT_EQ(down[0].key, c.name);
        auto up = translate(key(SDL_KEYUP, c.sym));
        ASSERT_EQ(up.size(), 1u) << c.name;
        EXPECT_EQ(up[0].type, InputEventType::KeyUp);
        EXPECT_EQ(up[0].key, c.name);
    }
    // A held key keeps sending key-down events with repeat set. Those give no event, nor does a
    // key code that stands for no known key.
    EXPECT_TRUE(translate(key(SDL_KEYDOWN, SDLK_w, 1)).empty());
    EXPECT_TRUE(translate(key(SDL_KEYDOWN, SDLK_UNKNOWN)).empty());
}

TEST(EventTranslation, MouseInDrawablePixelsAndTouchCopiesDropped) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    move.motion.xrel = -3;
    move.motion.yrel = 4;
    auto m = translate(move);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].type, InputEventType::MouseMove);
    // Positions and movements are both scaled from points to pixels: 100 becomes 200 and -3
    // becomes -6. Doubling small whole numbers is exact in a float, so plain equality is enough.
    EXPECT_EQ(m[0].x, 200.0f);
    EXPECT_EQ(m[0].y, 100.0f);
    EXPECT_EQ(m[0].dx, -6.0f);
    EXPECT_EQ(m[0].dy, 8.0f);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 20;
    auto p = translate(press);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].type, InputEventType::MouseButtonDown);
    EXPECT_EQ(p[0].button, static_cast<int>(engine::MouseButton::Right));
    EXPECT_EQ(p[0].x, 20.0f);
    // An extra side button yields no event at all, rather than one with a made-up button number.
    press.button.button = SDL_BUTTON_X1;
    EXPECT_TRUE(translate(press).empty());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // SDL sets the flipped direction when the wheel values have the opposite sign, so 2 must come
    // out as -2. The size stays 2, as wheel steps are not scaled to pixels.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto w = translate(wheel);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].dy, -2.0f);

    move.motion.which = SDL_TOUCH_MOUSEID;
    press.button.which = SDL_TOUCH_MOUSEID;
    // The button goes back to left because the X1 press above is dropped for its button alone.
    // With X1 still set, the check below would say nothing about the touch id.
    press.button.button = SDL_BUTTON_LEFT;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(translate(move).empty());
    EXPECT_TRUE(translate(press).empty());
    EXPECT_TRUE(translate(wheel).empty());
}

TEST(EventTranslation, FingersKeepTheirIdsInScreenPixels) {
    // The two arrays are paired by index, and index 2 is the finger going up.
    const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    const InputEventType expected[] = {InputEventType::PointerDown, InputEventType::PointerMove,
                                       InputEventType::PointerUp};
    for (int i = 0; i < 3; ++i) {
        SDL_Event f{};
        f.type = types[i];
        f.tfinger.fingerId = 77;
        f.tfinger.x = 0.25f;
        f.tfinger.y = i == 2 ? 1.5f : 0.5f;  // past the edge: held at the edge
        f.tfinger.dx = 0.01f;
        auto out = translate(f);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, expected[i]);
        EXPECT_EQ(out[0].pointerId, 77);
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawable size and not by the point scale: 0.25 * 1280 = 320 and 0.5 * 720 = 360. A y of
        // 1.5 is held at 720.
        EXPECT_EQ(out[0].x, 320.0f);
        EXPECT_EQ(out[0].y, i == 2 ? 720.0f : 360.0f);
        EXPECT_FLOAT_EQ(out[0].dx, 12.8f);
    }
}

TEST(EventTranslation, GamepadsInEngineTerms) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    struct AxisCase {
        Uint8 sdl;
        engine::GamepadAxis axis;
        Sint16 raw;
        float value;
    } axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, engine::GamepadAxis::LeftX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, engine::GamepadAxis::LeftY, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, engine::GamepadAxis::RightY, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, engine::GamepadAxis::TriggerRight, 16384, 0.5f},
    };
    // The raw range is lopsided, from -32768 to 32767, yet both ends must land on 1 in size. The
    // tolerance leaves room for the divisor: 16384 / 32767 is about 0.500015, which still passes
    // as 0.5.
    for (const AxisCase& c : axes) {
        axis.caxis.axis = c.sdl;
        axis.caxis.value = c.raw;
        auto out = translate(axis);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, InputEventType::GamepadAxis);
        EXPECT_EQ(out[0].axis, static_cast<int>(c.axis));
        EXPECT_NEAR(out[0].value, c.value, 1e-4f);
    }
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONUP;
    struct ButtonCase {
        Uint8 sdl;
        engine::GamepadButton button;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, engine::GamepadButton::A},
                   {SDL_CONTROLLER_BUTTON_START, engine::GamepadButton::Start},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::GamepadButton::RightShoulder},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::GamepadButton::DpadLeft}};
    for (const ButtonCase& c : buttons) {
        button.cbutton.button = c.sdl;
        auto out = translate(button);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, InputEventType::GamepadButtonUp);
        EXPECT_EQ(out[0].button, static_cast<int>(c.button));
    }
    // A button the translation does not report gives no event, just like the extra mouse button.
    button.cbutton.button = SDL_CONTROLLER_BUTTON_MISC1;
    EXPECT_TRUE(translate(button).empty());
}

TEST(EventTranslation, WindowAndLifecycleEventsAreNotInput) {
    // Even the arrival of a gamepad is no input event. The type is printed on failure because the
    // cases share one assertion.
    for (Uint32 type : {SDL_WINDOWEVENT, SDL_QUIT, SDL_APP_WILLENTERBACKGROUND, SDL_CONTROLLERDEVICEADDED}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_TRUE(translate(e).empty()) << type;
    }
}

}  // namespace
