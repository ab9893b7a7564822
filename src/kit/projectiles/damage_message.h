#pragma once
// Damage sent by name: the kit cannot know the game's damage receivers, so it
// calls the "ApplyDamage" operation of whatever component describes one, in
// the one of the three shapes the operation takes:
//   ApplyDamage(damage)                                    kit props
//   ApplyDamage(damage, attacker, isMeleeAttack)           the player
//   ApplyDamage(damage, attackDir, attackerPos, attacker,
//               isPlayer, isExplosion, hitBody, bodyForce)  creatures

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace kit {

struct DamageMessage {
    float damage = 0.0f;
    glm::vec3 attackDir{0.0f};
    glm::vec3 attackerPos{0.0f};
    engine::SceneObject* attacker = nullptr;
    bool isPlayer = false;
    bool isExplosion = false;
    float bodyForce = 0.0f;
};

// True when the component describes an "ApplyDamage" the kit can call.
bool takesDamage(const engine::Component& component);
// The first such component on the object or, failing that, on a parent.
engine::Component* damageReceiverOf(engine::SceneObject& object);
// Calls the component's "ApplyDamage"; false when it has none.
bool sendDamage(engine::Component& receiver, const DamageMessage& message);

}  // namespace kit
