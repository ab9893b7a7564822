#pragma once
// The on-screen controls: a floating movement stick on the left, a look drag
// area over the rest of the screen and round buttons for the actions. Each
// finger keeps the control it first touched until it lifts: sliding off a
// button does not let go of it (thumbs drift while firing), and sliding onto
// another does not press that one.
//
// Hidden until something shows them (ShowTouchControls does it while its
// object is active), so menus without one get none.

#include "engine/input/control_bindings.h"
#include "engine/input/control_mixer.h"
#include "engine/input/pointer_target.h"
#include "engine/input/touch_layout.h"
#include "engine/ui/painter.h"
#include "engine/ui/screen.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class TouchControls : public PointerTarget {
public:
    TouchControls(ControlMixer& mixer, const ControlBindings& bindings);

    bool shown() const { return shown_; }
    // Hiding lets go of everything the fingers held.
    void setShown(bool shown);
    // One on-screen button by its control name ("Fire"); false for unknown names.
    bool setControlVisible(std::string_view control, bool visible);
    bool controlVisible(std::string_view control) const;

    // Recomputes the layout when the screen changed.
    void updateLayout(const Screen& screen);
    const TouchLayout& layout() const { return layout_; }

    bool pointerDown(std::int64_t id, float x, float y) override;
    // The mouse may press on-screen buttons but never grabs the stick or the look area.
    bool buttonDown(std::int64_t id, float x, float y);
    void pointerMove(std::int64_t id, float x, float y) override;
    void pointerUp(std::int64_t id, float x, float y) override;
    void pointerCancel(std::int64_t id) override;
    void cancelAll();

    // This frame's stick and look values into the mixer.
    void contribute();
    void paint(UiPainter& painter) const;

    // -1..1 each, up and right positive.
    glm::vec2 stickValue() const;

private:
    enum class Role : std::uint8_t { Free, Button, Stick, Look, Dead };
    struct Finger {
        std::int64_t id = 0;
        Role role = Role::Free;
        int button = -1;
        glm::vec2 last{0.0f};
    };
    struct ButtonState {
        int slot = ControlMixer::kNoSlot;
        bool visible = true;
        int fingers = 0;
    };
    struct ScreenKey {
        int width = -1, height = -1;
        float dpi = 0, left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const ScreenKey&) const = default;
    };
    static constexpr std::size_t kMaxFingers = 10;

    bool press(std::int64_t id, glm::vec2 at, bool buttonsOnly);
    Finger* finger(std::int64_t id);
    Finger* freeFinger();
    int buttonAt(glm::vec2 at) const;
    void release(Finger& f);

    ControlMixer& mixer_;
    const ControlBindings& bindings_;
    std::vector<ButtonState> buttons_;
    std::array<Finger, kMaxFingers> fingers_{};
    TouchLayout layout_;
    ScreenKey laidOutFor_;
    int stickXSlot_, stickYSlot_, lookXSlot_, lookYSlot_;
    bool shown_ = false;
    bool stickActive_ = false;
    glm::vec2 stickBase_{0.0f};
    glm::vec2 stickKnob_{0.0f};
    glm::vec2 lookDp_{0.0f};  // finger travel since the last frame
};

}  // namespace engine
