#include "engine/input/show_touch_button.h"

#include "engine/input/input_router.h"

namespace engine {

void ShowTouchButton::onEnable() {
    inputOf(world()).touchControls().setControlVisible(control, true);
}

void ShowTouchButton::onDisable() {
    // The world may be shutting down; never add a router just to hide a button.
    if (auto* router = world().findSystem<InputRouter>()) router->touchControls().setControlVisible(control, false);
}

void ShowTouchButton::describe(Describe<ShowTouchButton>& d) {
    d.field("control", &ShowTouchButton::control);
}

}  // namespace engine
