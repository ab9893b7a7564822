#pragma once
// The NPC registry on "NPC Manager": every NPC brain signs in here, and the
// player's command ray sends the ones following the player somewhere.

#include "engine/core/describe.h"

#include <glm/vec3.hpp>

#include <vector>

namespace kit {

class NpcBrain;

class NpcRegistry : public engine::Component {
    DH_COMPONENT(NpcRegistry)
public:
    std::vector<engine::Ref<NpcBrain>> Npcs;

    void add(NpcBrain& brain);
    // Sends every NPC that follows the player to the point. Returns how many went.
    int MoveFolowingNpcs(glm::vec3 point);

    static void describe(engine::Describe<NpcRegistry>& d);
};

}  // namespace kit
