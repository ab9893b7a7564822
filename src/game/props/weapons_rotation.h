#pragma once
// The store's turning weapon display: 20 degrees a second about the world's
// vertical, turning left. `Buy` is the displayed weapon's ownership; the
// store writes and reads it.

#include "engine/core/describe.h"

namespace game {

class WeaponsRotation : public engine::Component {
    DH_COMPONENT(WeaponsRotation)
public:
    static constexpr float kDegreesPerSecond = 20.0f;

    bool Buy = false;

    void update() override;
    static void describe(engine::Describe<WeaponsRotation>& d);
};

}  // namespace game
