#pragma once
// The rectangle of an interface object, relative to its parent's rectangle.
// Anchors are fractions of the parent (0,0 its bottom-left corner, 1,1 its
// top-right), offsets are reference pixels from those anchor points, y up,
// like the scene editors the game's layouts come from. The canvas scales
// reference pixels to the screen; the result is a PixelRect (top-left origin).
// An interface object without one fills its parent.

#include "engine/core/describe.h"
#include "engine/ui/painter.h"

#include <glm/vec2.hpp>

namespace engine {

class UiRect : public Component {
    DH_COMPONENT(UiRect)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 offsetMin{-50.0f, -50.0f};
    glm::vec2 offsetMax{50.0f, 50.0f};
    // The point that stays put when size or position change, 0..1 of the rectangle.
    glm::vec2 pivot{0.5f, 0.5f};

    // A fixed-size rectangle: its pivot `position` reference pixels from the anchor point.
    UiRect& place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent, less insets in reference pixels.
    UiRect& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Size beyond the anchors' span (the full size when both anchors are equal).
    glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
    void setSizeDelta(glm::vec2 size);
    // The pivot's place relative to the anchors' reference point.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    PixelRect resolve(const PixelRect& parent, float scale) const;

    static void describe(Describe<UiRect>& d);
};

}  // namespace engine
