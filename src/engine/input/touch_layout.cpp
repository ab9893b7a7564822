/*
 * Works out pixel positions and sizes for the on-screen buttons, the stick and the zone where the
 * stick can start. It finds one shrink factor for the whole layout, scales sizes and corner
 * offsets by it, then applies the minimum radius and pushes each circle back inside the safe area.
 */
#include "engine/input/touch_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps a circle inside the rectangle when it fits at all.
glm::vec2 keepInside(glm::vec2 center, float radius, const PixelRect& r) {
    // With x 0, width 400 and radius 40 the centre may lie from 40 to 360. At width 60 the limits
    // cross (40 and 20), which std::clamp does not allow, so the circle is centred at 30 instead.
    float minX = r.x + radius, maxX = r.x + r.width - radius;
    float minY = r.y + radius, maxY = r.y + r.height - radius;
    center.x = minX <= maxX ? std::clamp(center.x, minX, maxX) : r.x + r.width * 0.5f;
    center.y = minY <= maxY ? std::clamp(center.y, minY, maxY) : r.y + r.height * 0.5f;
    return center;
}

// Offsets point inwards from the chosen corner, so positive values move into the safe area from
// any of the four.
glm::vec2 fromCorner(const PixelRect& safe, ScreenCorner corner, glm::vec2 offset) {
    float left = safe.x, right = safe.x + safe.width, top = safe.y, bottom = safe.y + safe.height;
    switch (corner) {
        case ScreenCorner::BottomLeft:
            return {left + offset.x, bottom - offset.y};
        case ScreenCorner::BottomRight:
            return {right - offset.x, bottom - offset.y};
        case ScreenCorner::TopLeft:
            return {left + offset.x, top + offset.y};
        case ScreenCorner::TopRight:
            return {right - offset.x, top + offset.y};
    }
    return {left, top};
}

}  // namespace

void layoutTouchControls(const ControlBindings& bindings, const Screen& screen, TouchLayout& out) {
    out.safe = safeRect(screen);
    out.pixelsPerDp = pixelsPerDp(screen);
    const float ppd = out.pixelsPerDp;

    float fit = 1.0f;
    if (bindings.onScreenDesignDp.x > 0.0f && bindings.onScreenDesignDp.y > 0.0f) {
        // The tighter direction wins and nothing is enlarged: a design of 800 by 360 dp in a safe
        // area of 640 by 360 gives 0.8. A design size that is not positive leaves the factor at 1.
        fit = std::min({1.0f, out.safe.width / ppd / bindings.onScreenDesignDp.x,
                        out.safe.height / ppd / bindings.onScreenDesignDp.y});
        fit = std::max(fit, 0.0f);
    }
    const float minimumRadius = bindings.minimumTargetDp * 0.5f * ppd;

    out.buttons.resize(bindings.onScreenButtons.size());
    for (std::size_t i = 0; i < bindings.onScreenButtons.size(); ++i) {
        const OnScreenButtonBinding& b = bindings.onScreenButtons[i];
        TouchButtonPlace& place = out.buttons[i];
        // The minimum applies after shrinking, so on small screens buttons may stay large while
        // their offsets shrink, and circles can overlap.
        place.radius = std::max(b.diameterDp * 0.5f * fit * ppd, minimumRadius);
        place.center = keepInside(fromCorner(out.safe, b.corner, b.centerDp * fit * ppd), place.radius, out.safe);
    }

    const OnScreenStickBinding& s = bindings.moveStick;
    out.stickRadius = std::max(s.radiusDp * fit * ppd, minimumRadius);
    out.stickHome =
        keepInside(fromCorner(out.safe, ScreenCorner::BottomLeft, s.homeDp * fit * ppd), out.stickRadius, out.safe);
    // The zone runs from this line to the bottom of the safe area: with height 400 and a fraction
    // of 0.25 it starts 100 down and is 300 high.
    float zoneTop = out.safe.y + out.safe.height * std::clamp(s.zoneTopFraction, 0.0f, 1.0f);
    out.stickZone = {out.safe.x, zoneTop, out.safe.width * std::clamp(s.zoneWidthFraction, 0.0f, 1.0f),
                     out.safe.y + out.safe.height - zoneTop};
}

}  // namespace engine
