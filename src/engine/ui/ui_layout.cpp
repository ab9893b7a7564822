/*
 * Finds an object's screen rectangle by climbing to its outermost canvas, then resolving each
 * level back down.
 */
#include "engine/ui/ui_layout.h"

namespace engine {

Canvas* rootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    // Climbs without stopping, so a canvas higher up replaces a nested one.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) root = c;
    return root;
}

namespace {

// Recurses upwards first; root must be the object itself or an ancestor.
PixelRect rectBelow(const SceneObject& object, const SceneObject& root, const CanvasFrame& frame) {
    if (&object == &root) return frame.rect;
    return childRect(rectBelow(*object.parent(), root, frame), object, frame.scale);
}

}  // namespace

std::optional<WidgetPlace> placeOf(const SceneObject& object, const Screen& screen) {
    Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    CanvasFrame frame = canvas->frame(screen);
    return WidgetPlace{rectBelow(object, canvas->object(), frame), frame};
}

}  // namespace engine
