#pragma once
// Where the on-screen controls go on a given screen: the bindings give places
// in dp from the corners of the safe area; this turns them into pixels, keeps
// every target at least the minimum size and inside the safe area, and
// shrinks the layout on screens smaller than it was designed for.

#include "engine/input/control_bindings.h"
#include "engine/ui/painter.h"
#include "engine/ui/safe_rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

struct TouchButtonPlace {
    glm::vec2 center{0.0f};
    float radius = 0.0f;  // drawn and touchable
};

struct TouchLayout {
    PixelRect safe;
    float pixelsPerDp = 1.0f;
    std::vector<TouchButtonPlace> buttons;  // in the order of the bindings
    glm::vec2 stickHome{0.0f};
    float stickRadius = 0.0f;
    PixelRect stickZone;
};

// Rewrites `out` for the screen, reusing its storage.
void layoutTouchControls(const ControlBindings& bindings, const Screen& screen, TouchLayout& out);

}  // namespace engine
