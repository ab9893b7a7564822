#include "engine/input/capture_pointer.h"

#include "engine/time/clock.h"
#include "engine/ui/screen.h"

namespace engine {

void CapturePointer::update() {
    screenOf(world()).pointerCaptureWanted = time().timeScale > 0.0f;
}

void CapturePointer::onDisable() {
    // The world may be shutting down; never add a screen just to let go.
    if (auto* screen = world().findSystem<Screen>()) screen->pointerCaptureWanted = false;
}

}  // namespace engine
