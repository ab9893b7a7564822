/*
 * Enables the referenced collider on each trigger entry, whatever entered; with no collider
 * referenced, an entry does nothing.
 */
#include "game/props/edge_climb_trigger_activate.h"

namespace game {

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider& /*other*/) {
    if (auto* collider = triggerToActivate.get()) collider->setEnabled(true);
}

void EdgeClimbTriggerActivate::describe(engine::Describe<EdgeClimbTriggerActivate>& d) {
    d.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

}  // namespace game
