#pragma once
// Base of the widgets a finger can work: buttons, sliders, toggles. The UI
// system sends them the pointer that pressed them; `inside` tells whether it
// is over their touch target (the rectangle grown to the minimum size).

#include "engine/ui/graphic.h"

#include <glm/vec2.hpp>

namespace engine {

class Selectable : public Graphic {
public:
    bool interactable = true;

    Selectable() = default;
    // A copy starts unpressed.
    Selectable(const Selectable& other) : Graphic(other), interactable(other.interactable) {}

    // Active, enabled and interactable: it reacts to fingers.
    bool usable() const { return interactable && isActiveAndEnabled(); }
    // Held down by a finger that is over it right now.
    bool pressedDown() const { return pressedDown_; }
    // What an Image on the same object is tinted with.
    virtual Color tint() const;

    virtual void pointerPressed(glm::vec2 /*at*/, const PixelRect& /*rect*/) {}
    virtual void pointerDragged(glm::vec2 /*at*/, const PixelRect& /*rect*/, bool /*inside*/) {}
    virtual void pointerReleased(glm::vec2 /*at*/, const PixelRect& /*rect*/, bool /*inside*/) {}

    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

private:
    friend class UiSystem;
    bool pressedDown_ = false;
};

}  // namespace engine
