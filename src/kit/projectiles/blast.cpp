/*
 * detonate() works in two passes over the caller's scratch lists. The first finds the colliders in
 * reach, pushes loose bodies at once and notes each damage receiver with its nearest distance; the
 * second sends the damage. Push and damage share one linear falloff.
 */
#include "kit/projectiles/blast.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "kit/projectiles/damage_message.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kit {

// At 3.5 m of a 7 m radius the share is 0.5. A radius of zero or less gives 0 instead of a
// division by zero.
float blastFalloff(float distance, float radius) {
    if (radius <= 0.0f) return 0.0f;
    return std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

namespace {
// The two lists run in parallel, one distance per receiver. A creature with colliders at 4 m and 2
// m is listed once, at 2 m.
void note(BlastScratch& s, engine::Component& receiver, float distance) {
    for (std::size_t i = 0; i < s.hitReceivers.size(); ++i)
        if (s.hitReceivers[i] == &receiver) {
            s.hitDistances[i] = std::min(s.hitDistances[i], distance);
            return;
        }
    s.hitReceivers.push_back(&receiver);
    s.hitDistances.push_back(distance);
}

glm::vec3 awayFrom(glm::vec3 center, glm::vec3 point) {
    glm::vec3 d = point - center;
    float len = glm::length(d);
    // A little lift so things on the ground fly up, not along it.
    return len > 1e-4f ? d / len + glm::vec3(0.0f, 0.4f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}
}  // namespace

BlastResult detonate(engine::World& world, const Blast& blast, BlastScratch& s) {
    BlastResult result;
    s.colliders.clear();
    s.hitReceivers.clear();
    s.hitDistances.clear();
    s.pushed.clear();
    engine::physicsOf(world).overlapSphere(blast.center, blast.radius, blast.mask, s.colliders, false);

    engine::Component* playerReceiver = blast.player ? damageReceiverOf(*blast.player) : nullptr;
    for (engine::Collider* c : s.colliders) {
        engine::SceneObject& object = c->object();
        // Only this very object is left out, not its children or parents.
        if (&object == blast.attacker) continue;
        // Measured to the object's origin, not the collider's surface, so a large object can
        // overlap the sphere and still get a share of 0.
        const float distance = glm::distance(blast.center, object.transform().position());
        if (engine::Component* receiver = damageReceiverOf(object)) note(s, *receiver, distance);
        engine::RigidBody* body = object.getComponentInParent<engine::RigidBody>();
        // A body with several colliders is pushed once, with the share of the first one found.
        if (body && !body->isKinematic && std::find(s.pushed.begin(), s.pushed.end(), body) == s.pushed.end()) {
            s.pushed.push_back(body);
            const float share = blastFalloff(distance, blast.radius);
            body->addForce(awayFrom(blast.center, body->transform().position()) * blast.force * share,
                           engine::ForceMode::VelocityChange);
        }
    }
    if (playerReceiver && blast.player) {
        // The player's chest, not its feet, is what the blast meets.
        const glm::vec3 chest = blast.player->transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
        const float distance = glm::distance(blast.center, chest);
        // If the search already met the player through a collider, the smaller of the two
        // distances counts.
        if (distance < blast.radius) note(s, *playerReceiver, distance);
    }

    // Damage after the search: a receiver may die and switch things off.
    for (std::size_t i = 0; i < s.hitReceivers.size(); ++i) {
        engine::Component* receiver = s.hitReceivers[i];
        const bool isPlayer = receiver == playerReceiver;
        const float share = blastFalloff(s.hitDistances[i], blast.radius);
        if (share <= 0.0f) continue;
        DamageMessage m;
        // At half the radius the default blast deals 100 to a creature and 40 to the player.
        m.damage = (isPlayer ? blast.playerDamage : blast.damage) * share;
        m.attackerPos = blast.center;
        // Normalized again because of the lift.
        m.attackDir = glm::normalize(awayFrom(blast.center, receiver->transform().position()));
        m.attacker = blast.attacker;
        m.isPlayer = true;  // the player's grenade or the barrel the player set off
        m.isExplosion = true;
        m.bodyForce = blast.force * share;
        sendDamage(*receiver, m);
        if (isPlayer)
            result.playerHit = true;
        else
            ++result.receiversHit;
    }
    return result;
}

}  // namespace kit
