#pragma once
// Switches another collider on when anything enters its trigger volume; it
// never switches it off again.

#include "engine/core/describe.h"
#include "engine/physics/primitive_colliders.h"

namespace game {

class EdgeClimbTriggerActivate : public engine::Component {
    DH_COMPONENT(EdgeClimbTriggerActivate)
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<EdgeClimbTriggerActivate>& d);
};

}  // namespace game
