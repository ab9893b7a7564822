#pragma once
// A hit zone of an NPC (a limb's collider on its own object): points at the
// brain it belongs to, so a ray that hits the limb finds the NPC.

#include "engine/core/describe.h"

namespace kit {

class NpcBrain;

class NpcHitZone : public engine::Component {
    DH_COMPONENT(NpcHitZone)
public:
    engine::Ref<NpcBrain> AIComponent;
    float damageMult = 1.0f;

    void start() override;

    static void describe(engine::Describe<NpcHitZone>& d);
};

}  // namespace kit
