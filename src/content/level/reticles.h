#pragma once
// The reticles, drawn in code: an aiming cross with a gap in the middle, a
// ring for something to pick up, swap arrows for a weapon that would replace
// one, a slashed ring for a weapon that cannot be taken, and the hit marker's
// four short diagonal strokes, thick enough to read at 20 % opacity. White,
// so the player's colours tint them.

#include "engine/ui/picture.h"

#include <memory>

namespace content {

struct Reticles {
    std::shared_ptr<engine::Picture> aiming;
    std::shared_ptr<engine::Picture> pickup;
    std::shared_ptr<engine::Picture> swap;
    std::shared_ptr<engine::Picture> noPickup;
    std::shared_ptr<engine::Picture> hitMarker;
};

Reticles makeReticles();

}  // namespace content
