#pragma once
// SDL events as the engine's device-neutral InputEvents. Pure: no window,
// no state, so the mapping is testable without a display.

#include "engine/input/input_event.h"

#include <SDL.h>

#include <vector>

namespace engine {

struct PointerSpace {
    float pixelsPerPointX = 1.0f;  // window points to drawable pixels (high-density screens)
    float pixelsPerPointY = 1.0f;
    int width = 1;  // drawable pixels, for finger positions (SDL gives them as 0..1)
    int height = 1;
};

// Appends what the event means to the input router (often nothing). Key
// repeats are dropped (a held key is one press), and so are the mouse events
// SDL makes up from touches, because fingers arrive on their own.
void translateEvent(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out);

}  // namespace engine
