#pragma once
// A small NPC brain: which side the NPC is on, whether it follows the player
// when used, whether the player stands behind it (a backstab), and where it
// was last told to go. The levels have no NPCs today; the player's use ray
// and the NPC registry talk to this.

#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace kit {

class NpcBrain : public engine::Component {
    DH_COMPONENT(NpcBrain)
public:
    int factionNum = 1;  // 1: friendly to the player
    bool followOnUse = true;
    bool followPlayer = false;  // following the player now
    bool playerIsBehind = false;
    float hitPoints = 100.0f;   // alive while above 0
    float behindCosine = 0.5f;  // how squarely behind counts as behind
    glm::vec3 moveTarget{0.0f};
    bool hasMoveTarget = false;
    float speed = 3.0f;
    engine::Ref<engine::SceneObject> playerObj;

    // Using a friendly NPC: it starts or stops following the player.
    void CommandNPC();
    // Sent somewhere by the registry (the player pointed at the ground).
    void GoTo(glm::vec3 point);

    void start() override;
    void update() override;

    static void describe(engine::Describe<NpcBrain>& d);
};

}  // namespace kit
