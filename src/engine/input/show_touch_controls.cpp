#include "engine/input/show_touch_controls.h"

#include "engine/core/scene_object.h"
#include "engine/input/input_router.h"

namespace engine {

void ShowTouchControls::onEnable() {
    covered = anyActiveInHierarchy(coveredBy);
    inputOf(world()).touchControls().setShown(!covered);
}

void ShowTouchControls::onDisable() {
    // The world may be shutting down; never add a router just to hide it.
    if (auto* router = world().findSystem<InputRouter>()) router->touchControls().setShown(false);
}

void ShowTouchControls::lateUpdate() {
    bool now = anyActiveInHierarchy(coveredBy);
    if (now == covered) return;
    covered = now;
    inputOf(world()).touchControls().setShown(!covered);
}

void ShowTouchControls::describe(Describe<ShowTouchControls>& d) {
    d.field("coveredBy", &ShowTouchControls::coveredBy);
    d.field("covered", &ShowTouchControls::covered);
}

}  // namespace engine
