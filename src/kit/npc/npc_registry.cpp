/*
 * Signing in keeps one entry per brain and first drops entries whose brain is gone; sending a
 * destination skips such entries and reaches only the living followers.
 */
#include "kit/npc/npc_registry.h"

#include "kit/npc/npc_brain.h"

#include <algorithm>

namespace kit {

void NpcRegistry::add(NpcBrain& brain) {
    std::erase_if(Npcs, [](const engine::Ref<NpcBrain>& npc) { return !npc; });
    if (std::none_of(Npcs.begin(), Npcs.end(), [&](const engine::Ref<NpcBrain>& npc) { return npc.get() == &brain; }))
        Npcs.emplace_back(brain);
}

int NpcRegistry::MoveFolowingNpcs(glm::vec3 point) {
    int sent = 0;
    for (const engine::Ref<NpcBrain>& npc : Npcs) {
        NpcBrain* brain = npc.get();
        // Exactly 0 hit points already counts as dead.
        if (!brain || !brain->followPlayer || brain->hitPoints <= 0.0f) continue;
        brain->GoTo(point);
        ++sent;
    }
    return sent;
}

void NpcRegistry::describe(engine::Describe<NpcRegistry>& d) {
    d.field("Npcs", &NpcRegistry::Npcs);
}

}  // namespace kit
