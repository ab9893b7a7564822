#pragma once
// The grenade key: the "Throw Grenade" control (the G key, a pad button)
// presses the grenade button while the play panel is up.

#include "engine/core/describe.h"

namespace game {

class PlayerWeapons;

class GrenadeKey : public engine::Component {
    DH_COMPONENT(GrenadeKey)
public:
    engine::Ref<PlayerWeapons> weapons;
    engine::Ref<engine::SceneObject> playPanel;  // the key works only while it shows

    void update() override;

    static void describe(engine::Describe<GrenadeKey>& d);
};

}  // namespace game
