/*
 * Moves an NPC in a straight line over the ground plane towards a commanded point or the player,
 * and keeps track of whether the player is behind it. CommandNPC() and GoTo() only set state;
 * update() acts on it.
 */
#include "kit/npc/npc_brain.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "kit/npc/npc_registry.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace kit {

void NpcBrain::start() {
    if (!playerObj) playerObj = world().find("FPS Player");
    if (engine::SceneObject* manager = world().find("NPC Manager"))
        if (auto* registry = manager->getComponent<NpcRegistry>()) registry->add(*this);
}

void NpcBrain::CommandNPC() {
    followPlayer = !followPlayer;
    // Using the NPC cancels a pending GoTo() whether following is switched on or off.
    hasMoveTarget = false;
}

void NpcBrain::GoTo(glm::vec3 point) {
    moveTarget = point;
    hasMoveTarget = true;
}

void NpcBrain::update() {
    engine::Transform& t = transform();
    auto* player = playerObj.get();
    if (player) {
        glm::vec3 toPlayer = player->transform().position() - t.position();
        toPlayer.y = 0.0f;
        float len = glm::length(toPlayer);
        // Measured flat, with the length test avoiding a division by zero. The default cosine of
        // 0.5 accepts a player within 60 degrees of straight behind.
        playerIsBehind = len > 1e-4f && glm::dot(toPlayer / len, -t.forward()) > behindCosine;
    }
    if (hitPoints <= 0.0f) return;
    glm::vec3 goal;
    // A commanded point takes precedence over following, and followPlayer stays set meanwhile, so
    // the NPC returns to the player after arriving.
    if (hasMoveTarget)
        goal = moveTarget;
    else if (followPlayer && player)
        goal = player->transform().position();
    else
        return;
    glm::vec3 to = goal - t.position();
    to.y = 0.0f;
    float len = glm::length(to);
    float stopAt = hasMoveTarget ? 0.2f : 2.0f;
    if (len <= stopAt) {
        hasMoveTarget = false;
        return;
    }
    // Capped so it does not overshoot: following from 2.05 away, a possible step of 0.3 is cut to
    // 0.05. The early return above guarantees len is not zero here.
    float step = std::min(len - stopAt, speed * time().deltaTime);
    t.setPosition(t.position() + to / len * step);
}

void NpcBrain::describe(engine::Describe<NpcBrain>& d) {
    d.field("factionNum", &NpcBrain::factionNum);
    d.field("followOnUse", &NpcBrain::followOnUse);
    d.field("followPlayer", &NpcBrain::followPlayer);
    d.field("playerIsBehind", &NpcBrain::playerIsBehind);
    d.field("hitPoints", &NpcBrain::hitPoints);
    d.field("behindCosine", &NpcBrain::behindCosine);
    d.field("moveTarget", &NpcBrain::moveTarget);
    d.field("hasMoveTarget", &NpcBrain::hasMoveTarget);
    d.field("speed", &NpcBrain::speed);
    d.field("playerObj", &NpcBrain::playerObj);
    d.method("CommandNPC", &NpcBrain::CommandNPC);
}

}  // namespace kit
