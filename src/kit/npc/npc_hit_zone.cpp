/*
 * Links a hit zone to its brain at start; a brain that is already set is kept, otherwise the
 * object's parents are searched.
 */
#include "kit/npc/npc_hit_zone.h"

#include "engine/core/scene_object.h"
#include "kit/npc/npc_brain.h"

namespace kit {

void NpcHitZone::start() {
    if (!AIComponent) AIComponent = object().getComponentInParent<NpcBrain>();
}

void NpcHitZone::describe(engine::Describe<NpcHitZone>& d) {
    d.field("AIComponent", &NpcHitZone::AIComponent);
    d.field("damageMult", &NpcHitZone::damageMult);
}

}  // namespace kit
