/*
 * Converts between the stored anchors and offsets and what callers work with: a pivot position and
 * size, insets, or a final pixel rectangle.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

UiRect& UiRect::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    // Position (10,20), size (100,40) and a centred pivot give offsets (-40,0) to (60,40).
    offsetMin = position - size * pivot;
    offsetMax = position + size * (glm::vec2(1.0f) - pivot);
    return *this;
}

UiRect& UiRect::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = {left, bottom};
    offsetMax = {-right, -top};
    return *this;
}

void UiRect::setSizeDelta(glm::vec2 size) {
    // Read before the offsets change, since it is derived from them; this keeps the pivot in
    // place.
    glm::vec2 position = anchoredPosition();
    offsetMin = position - size * pivot;
    offsetMax = position + size * (glm::vec2(1.0f) - pivot);
}

glm::vec2 UiRect::anchoredPosition() const {
    return offsetMin + sizeDelta() * pivot;
}

void UiRect::setAnchoredPosition(glm::vec2 position) {
    glm::vec2 shift = position - anchoredPosition();
    offsetMin += shift;
    offsetMax += shift;
}

PixelRect UiRect::resolve(const PixelRect& parent, float scale) const {
    float left = parent.x + anchorMin.x * parent.width + offsetMin.x * scale;
    float right = parent.x + anchorMax.x * parent.width + offsetMax.x * scale;
    float parentBottom = parent.y + parent.height;
    // Flips y up to y down: parent y 0, height 600, anchor 0, offset 10 and scale 2 put the bottom
    // at 580.
    float bottom = parentBottom - (anchorMin.y * parent.height + offsetMin.y * scale);
    float top = parentBottom - (anchorMax.y * parent.height + offsetMax.y * scale);
    // Crossed edges collapse to zero size, never negative.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

void UiRect::describe(Describe<UiRect>& d) {
    d.field("anchorMin", &UiRect::anchorMin);
    d.field("anchorMax", &UiRect::anchorMax);
    d.field("offsetMin", &UiRect::offsetMin);
    d.field("offsetMax", &UiRect::offsetMax);
    d.field("pivot", &UiRect::pivot);
}

}  // namespace engine
