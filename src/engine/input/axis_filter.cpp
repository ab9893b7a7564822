/*
 * Moves a stored value towards a target by at most rate times dt per step, never past it.
 */
#include "engine/input/axis_filter.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AxisFilter::step(float target, float dt, const AxisFilterSettings& settings) {
    dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
    target = std::isfinite(target) ? std::clamp(target, -1.0f, 1.0f) : 0.0f;
    // From 0.6 with target -1, sensitivity 3 and dt 0.1, this gives -0.3 rather than 0.3.
    if (settings.snap && target != 0.0f && value_ != 0.0f && (target > 0.0f) != (value_ > 0.0f)) value_ = 0.0f;
    float rate = target == 0.0f ? settings.gravity : settings.sensitivity;
    float delta = rate * dt;
    if (value_ < target) {
        value_ = std::min(value_ + delta, target);
    } else if (value_ > target) {
        value_ = std::max(value_ - delta, target);
    }
    return value_;
}

}  // namespace engine
