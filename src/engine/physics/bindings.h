#pragma once
// What the physics scene keeps for each collider and rigid body. Every Bullet
// object's user pointer is its PhysicsEntry, so filters and casts get from a
// Bullet object back to the component without a lookup.

#include "engine/core/transform.h"
#include "engine/physics/cast_index.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

class PhysicsScene;
struct BodyBinding;
struct Site;

struct PhysicsEntry {
    enum class Kind : std::uint8_t { Collider, Body };
    explicit PhysicsEntry(Kind k) : kind(k) { cast.entry = this; }
    PhysicsEntry(const PhysicsEntry&) = delete;
    PhysicsEntry& operator=(const PhysicsEntry&) = delete;

    Kind kind;
    bool trigger = false;
    bool dynamic = false;  // a simulated body
    bool terrain = false;  // rays meet it through raycastGrid, not Bullet
    int layer = 0;         // as the broadphase filter last saw it
    SceneObject* object = nullptr;
    CastItem cast;  // where rays find its Bullet object
};

inline PhysicsEntry* entryOf(const btCollisionObject* object) {
    return static_cast<PhysicsEntry*>(object->getUserPointer());
}

struct ColliderBinding : PhysicsEntry {
    ColliderBinding(PhysicsScene& s, Collider& c, std::uint64_t order)
        : PhysicsEntry(Kind::Collider), scene(&s), collider(&c), serial(order) {
        object = &c.object();
    }

    PhysicsScene* scene;
    Collider* collider;
    std::uint64_t serial;  // creation order: trigger entries are told in this order
    // Under a rigid body, or its object has moved since it was first placed:
    // Bullet then treats it as kinematic and awake. Still scenery sleeps.
    bool mobile = false;

    enum class State : std::uint8_t { Idle, Pending, Attached };
    State state = State::Idle;
    std::size_t slot = 0;       // index in the scene's pending list, or in its attached (watch) list
    std::size_t ownerSlot = 0;  // index in the scene's list of every binding

    // The shape as last built.
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const Heightfield> heightfield;  // keeps terrain heights alive for the shape
    ColliderShape built;
    glm::vec3 builtScale{1.0f};
    glm::vec3 offset{0.0f};      // shape origin from the object's origin: scaled, in object axes
    glm::vec3 gridOrigin{0.0f};  // terrain only: see BuiltShape
    glm::vec3 gridCell{1.0f};
    bool gridUnturned = false;  // terrain placed without a turn: rays need only the shift into grid space
    bool buildFailed = false;   // logged once; retried when the fields change

    Site* site = nullptr;                           // while attached
    std::unique_ptr<btCollisionObject> standalone;  // when it is an object of its own
    BodyBinding* host = nullptr;                    // when it is part of a dynamic body
    // Moved since Bullet's broadphase last had its box (see PhysicsScene::placeStandalone).
    bool boxStale = false;
    btVector3 localCenter{0, 0, 0};  // of the shape's box, unturned, from the shape's origin
    btVector3 localHalf{0, 0, 0};
    std::size_t staleSlot = 0;  // index in the scene's list of stale boxes

    std::vector<const Collider*> ignored;
};

struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool isKinematic = false;

    static BodySettings of(const RigidBody& body) {
        return {body.mass, body.drag, body.angularDrag, body.maxAngularVelocity, body.useGravity, body.isKinematic};
    }
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyBinding : PhysicsEntry {
    BodyBinding(PhysicsScene& s, RigidBody& b) : PhysicsEntry(Kind::Body), scene(&s), body(&b) { object = &b.object(); }

    PhysicsScene* scene;
    RigidBody* body;
    bool active = false;        // enabled: in the scene's body list
    Site* site = nullptr;       // while active
    bool needsSetup = false;    // enabled since the last sync
    std::size_t slot = 0;       // index in the scene's body list
    std::size_t ownerSlot = 0;  // index in the scene's list of every binding
    BodySettings applied;

    // Dynamic bodies only; kept while disabled so pooled objects reuse them.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    bool inWorld = false;
    std::vector<ColliderBinding*> children;  // index = compound child index
    bool compoundDirty = false;              // children joined since the compound was built
    std::uint64_t stamp = 0;                 // transform change stamp after the last write-back

    // While not simulated, and what waits for the next step.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 torqueImpulse{0.0f};
    glm::vec3 angularAcceleration{0.0f};

    bool simulated() const { return rb && inWorld; }
};

// A transform the scene follows: the attached colliders and the enabled body
// on its object. Its moves and layer changes queue it once for the next sync,
// so a sync costs what moved, not what exists. The physics scene is the only
// watch of transforms.
struct Site final : TransformWatch {
    Site(PhysicsScene& s, Transform& t) : scene(&s), transform(&t) {}

    void placementChanged(Transform&) override;
    void layerChanged(Transform&) override;
    bool empty() const { return colliders.empty() && !body; }

    PhysicsScene* scene;
    Transform* transform;
    std::vector<ColliderBinding*> colliders;
    BodyBinding* body = nullptr;
    bool moved = false;
    bool relayered = false;
    bool queued = false;
    bool handling = false;  // being synced: left in place even when it empties
    std::size_t slot = 0;   // index in the scene's list of changed sites
};

}  // namespace engine::detail
