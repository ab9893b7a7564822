#include "engine/input/show_touch_controls.h"

#include "engine/input/input_router.h"

namespace engine {

void ShowTouchControls::onEnable() {
    inputOf(world()).touchControls().setShown(true);
}

void ShowTouchControls::onDisable() {
    // The world may be shutting down; never add a router just to hide it.
    if (auto* router = world().findSystem<InputRouter>()) router->touchControls().setShown(false);
}

}  // namespace engine
