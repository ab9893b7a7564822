#pragma once
// Resolving interface objects to screen rectangles. Nothing is cached: a walk
// computes each rectangle from its parent's on the way down, which costs less
// than keeping caches right when panels open, screens rotate or data moves
// a widget.

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

#include <optional>

namespace engine {

inline PixelRect childRect(const PixelRect& parent, const SceneObject& child, float scale) {
    const UiRect* r = child.getComponent<UiRect>();
    return r ? r->resolve(parent, scale) : parent;
}

// The area that takes touches: the rectangle, grown about its centre to the minimum size.
inline PixelRect touchTarget(const PixelRect& rect, float minimumSize) {
    PixelRect t = rect;
    if (t.width < minimumSize) {
        t.x -= (minimumSize - t.width) * 0.5f;
        t.width = minimumSize;
    }
    if (t.height < minimumSize) {
        t.y -= (minimumSize - t.height) * 0.5f;
        t.height = minimumSize;
    }
    return t;
}

// Visits `object` and every active descendant, parents before children and
// siblings in order (the draw order), with each one's rectangle.
template <typename Visit>
void walkInterface(SceneObject& object, const PixelRect& rect, const CanvasFrame& frame, Visit& visit) {
    visit(object, rect);
    for (SceneObject* child : object.children()) {
        if (!child->activeSelf() || child->destroyPending()) continue;
        walkInterface(*child, childRect(rect, *child, frame.scale), frame, visit);
    }
}

// The top canvas above (or on) the object; null when it is under none.
Canvas* rootCanvasOf(const SceneObject& object);

struct WidgetPlace {
    PixelRect rect;
    CanvasFrame frame;
};

// Where the object is on the screen; empty when it is under no canvas.
std::optional<WidgetPlace> placeOf(const SceneObject& object, const Screen& screen);

}  // namespace engine
