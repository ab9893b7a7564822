#pragma once
// The part of the screen that notches and rounded corners leave, as a pixel
// rectangle. Header-only so the on-screen controls can share it.

#include "engine/ui/painter.h"
#include "engine/ui/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Never negative in size, whatever the platform reports.
inline PixelRect safeRect(const Screen& screen) {
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    float w = static_cast<float>(std::max(screen.width, 0));
    float h = static_cast<float>(std::max(screen.height, 0));
    float left = std::clamp(finite(screen.safeArea.left), 0.0f, w);
    float right = std::clamp(finite(screen.safeArea.right), 0.0f, w - left);
    float top = std::clamp(finite(screen.safeArea.top), 0.0f, h);
    float bottom = std::clamp(finite(screen.safeArea.bottom), 0.0f, h - top);
    return {left, top, w - left - right, h - top - bottom};
}

// Pixels per dp, 1 when the platform reports nonsense.
inline float pixelsPerDp(const Screen& screen) {
    return std::isfinite(screen.dpi) && screen.dpi > 0.0f ? screen.dpi / 160.0f : 1.0f;
}

}  // namespace engine
