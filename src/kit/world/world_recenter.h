#pragma once
// World recentering on the player object: on very large maps floats lose
// precision far from the origin, so the world would be shifted back under
// the player once it strays beyond `threshold`. The missions' landscapes are
// a few hundred metres across, well inside that, so it only watches.

#include "engine/core/describe.h"

namespace kit {

class WorldRecenter : public engine::Component {
    DH_COMPONENT(WorldRecenter)
public:
    float threshold = 5000.0f;  // metres from the origin
    bool removing = false;      // a shift is under way (never, on our maps)

    // How far the player is beyond the threshold (0 inside it).
    float overshoot() const;

    static void describe(engine::Describe<WorldRecenter>& d);
};

}  // namespace kit
