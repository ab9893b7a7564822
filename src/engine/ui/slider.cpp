/*
 * Maps between a finger's x, the value and the handle's x. Presses and drags go through valueAt,
 * which snaps and clamps, then setValue, which stores and notifies; painting places the handle
 * with the same handleX that the press test uses. A grab offset set on press carries through the
 * drag.
 */
#include "engine/ui/slider.h"

#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A thousandth of the range's order of magnitude: 0.001 for 0..1, 0.01 for 0..10.
double fingerStep(double range) {
    // The logarithm needs a positive range; a zero step tells valueAt not to snap.
    if (!(range > 0.0)) return 0.0;
    return std::pow(10.0, std::floor(std::log10(range)) - 3.0);
}

}  // namespace

float Slider::clamped(float v) const {
    // Sorted because std::clamp needs low before high, while a slider may run from a larger
    // minValue down to a smaller maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // Rounding can leave the range: in 0.5..2.6, 2.6 rounds to 3 and is brought back to 2.
        float rounded = std::round(v);
        // A range with no whole number in it keeps the nearest end.
        v = std::ceil(lo) <= std::floor(hi) ? std::clamp(rounded, std::ceil(lo), std::floor(hi)) : v;
    }
    return v;
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isfinite(v)) value = clamped(v);
}

void Slider::setValue(float v) {
    float before = value;
    setValueWithoutNotify(v);
    // Compared after clamping, so pushing further past an end does not notify again.
    if (value != before) onValueChanged.invoke(Value::fromFloat(value), object().name());
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    return range != 0.0f ? std::clamp((value - minValue) / range, 0.0f, 1.0f) : 0.0f;
}

float Slider::valueAt(float x, const PixelRect& rect) const {
    if (rect.width <= 0.0f) return value;
    double t = std::clamp((static_cast<double>(x) - rect.x) / rect.width, 0.0, 1.0);
    double range = static_cast<double>(maxValue) - minValue;
    double v = minValue + t * range;
    // For 0..50 the step is 0.01, so 12.3456 becomes 12.35. Snapping can overshoot an end, hence
    // the clamp afterwards.
    if (double step = fingerStep(std::abs(range)); step > 0.0 && !wholeNumbers) v = std::round(v / step) * step;
    return clamped(static_cast<float>(v));
}

float Slider::handleX(float v, const PixelRect& rect) const {
    float range = maxValue - minValue;
    float t = range != 0.0f ? std::clamp((v - minValue) / range, 0.0f, 1.0f) : 0.0f;
    return rect.x + t * rect.width;
}

void Slider::pointerPressed(glm::vec2 at, const PixelRect& rect) {
    if (!usable()) return;
    float handle = handleX(value, rect);
    // Matches the radius of the painted handle, but at least one pixel.
    float grabRadius = std::max(rect.height * 0.5f, 1.0f);
    if (std::abs(at.x - handle) <= grabRadius) {
        // Handle at 100 pressed at 104 keeps 4, so dragging to 124 aims at 120 and the press
        // itself moves nothing.
        grabOffset_ = at.x - handle;
        return;
    }
    grabOffset_ = 0.0f;
    setValue(valueAt(at.x, rect));
}

void Slider::pointerDragged(glm::vec2 at, const PixelRect& rect, bool) {
    // A drag keeps working when the finger leaves the track: only its x counts.
    if (usable()) setValue(valueAt(at.x - grabOffset_, rect));
}

void Slider::pointerReleased(glm::vec2 at, const PixelRect& rect, bool inside) {
    pointerDragged(at, rect, inside);
}

void Slider::paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame&) const {
    Color t = tint();
    float trackHeight = std::max(rect.height * 0.3f, 2.0f);
    PixelRect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width, trackHeight};
    painter.fillRect(track, multiply(trackColor, t));
    float handle = handleX(value, rect);
    painter.fillRect({track.x, track.y, handle - rect.x, track.height}, multiply(fillColor, t));
    painter.fillCircle(handle, rect.y + rect.height * 0.5f, rect.height * 0.5f, multiply(handleColor, t));
}

void Slider::describe(Describe<Slider>& d) {
    d.field("value", &Slider::value);
    d.field("minValue", &Slider::minValue);
    d.field("maxValue", &Slider::maxValue);
    d.field("wholeNumbers", &Slider::wholeNumbers);
    d.field("interactable", &Slider::interactable);
    d.method("SetValue", &Slider::setValue);
}

}  // namespace engine
