#pragma once
// PhysicsWorld: the world's simulation and its queries. Each fixed step runs
// the simulation for the given step length, writes dynamic bodies back to
// their transforms, then tells components about trigger entries.
//
// Casts:
// - hit the nearest collider whose layer is in the mask; triggers too unless
//   `hitTriggers` is false;
// - never hit a box, sphere or capsule that contains the cast's origin (a
//   sphere cast: that the sphere already touches where it starts), nor the
//   terrain from below;
// - see every move, layer change and enable or disable made before them
//   (each costs the cast only what changed since the last one); a
//   collider's shape fields (size, centre, isTrigger...) take effect at the
//   start of the next frame or physics step, whichever comes first.
// An infinite or over-long distance is cut to kMaxCastDistance.
//
// Trigger entries: when a collider starts to overlap a trigger, every enabled
// component on both objects gets onTriggerEnter(the other collider), and so do
// the components on the object of each side's rigid body when that is a
// parent. Once per entry: it must leave (or be switched off) before it can
// enter again. An entry needs one side to be moving: a rigid body, or a
// collider whose object has moved since it was first placed. Ground and
// scenery that never move do not enter the triggers they touch, and colliders
// of one object, or under one rigid body, never enter each other.

#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class RigidBody;

namespace detail {
class PhysicsScene;
}

inline constexpr float kMaxCastDistance = 10000.0f;

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void beginFrame(World& world) override;
    void fixedStep(World& world, float fixedDeltaTime) override;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    // Ignored pairs neither touch nor enter each other's triggers. Casts are
    // filtered by their masks instead.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;

    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                 bool hitTriggers = true);
    // Every collider along the ray, nearest first, one hit each. Returns how many.
    std::size_t raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask layerMask,
                           std::vector<RaycastHit>& hits, bool hitTriggers = true);
    bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, LayerMask layerMask,
                    RaycastHit& hit, bool hitTriggers = true);
    bool linecast(glm::vec3 from, glm::vec3 to, LayerMask layerMask, RaycastHit& hit, bool hitTriggers = true);
    // Colliders touching the sphere, each once. Returns how many. For the odd
    // query (an explosion): unlike the casts it allocates a little inside Bullet.
    std::size_t overlapSphere(glm::vec3 center, float radius, LayerMask layerMask, std::vector<Collider*>& found,
                              bool hitTriggers = true);

    // Colliders in the simulation right now (enabled and built).
    std::size_t colliderCount();

private:
    friend class Collider;
    friend class RigidBody;
    std::unique_ptr<detail::PhysicsScene> scene_;
};

// The world's physics, added on first use.
inline PhysicsWorld& physicsOf(World& world) {
    if (PhysicsWorld* p = world.findSystem<PhysicsWorld>()) return *p;
    return world.addSystem<PhysicsWorld>();
}

}  // namespace engine
