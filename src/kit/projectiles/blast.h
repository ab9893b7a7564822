#pragma once
// An explosion's reach: damage and a push that fall off linearly from the
// centre to the edge of its radius, for every damage receiver and loose
// rigid body it touches, and for the player standing in it.

#include "engine/physics/layers.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Collider;
class Component;
class RigidBody;
class SceneObject;
class World;
}  // namespace engine

namespace kit {

struct Blast {
    glm::vec3 center{0.0f};
    float radius = 7.0f;
    float damage = 200.0f;       // at the centre, to creatures and props
    float playerDamage = 80.0f;  // at the centre, to the player
    float force = 12.0f;         // push at the centre, metres per second of speed change
    engine::LayerMask mask = engine::kAllLayers;
    engine::SceneObject* attacker = nullptr;  // what set it off (the grenade, the barrel)
    engine::SceneObject* player = nullptr;    // reached even without a collider of its own
};

// 1 at the centre, 0 at the edge and beyond.
float blastFalloff(float distance, float radius);

// Reused between blasts so a blast does not allocate once warmed up.
struct BlastScratch {
    std::vector<engine::Collider*> colliders;
    std::vector<engine::Component*> hitReceivers;
    std::vector<float> hitDistances;
    std::vector<engine::RigidBody*> pushed;
};

struct BlastResult {
    int receiversHit = 0;
    bool playerHit = false;
};

// Each receiver is damaged once, by its nearest collider's distance.
BlastResult detonate(engine::World& world, const Blast& blast, BlastScratch& scratch);

}  // namespace kit
