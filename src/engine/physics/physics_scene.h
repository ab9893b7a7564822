#pragma once
// PhysicsScene: the Bullet world behind PhysicsWorld, and the bookkeeping
// that keeps it in step with the components. Private to the physics module.
//
// Colliders wait in a pending list from onEnable until the next sync (the
// start of every cast and step) builds and places them; onDisable takes them
// out at once. Moved transforms and changed layers tell the scene through
// their watches (see Site), so each sync places only what moved, once per
// change. A collider's shape fields and a body's settings are compared only
// at the start of a frame and before each step: casts do not depend on a
// body's settings, and reading every collider before every cast would cost
// more than the cast.

#include "engine/physics/bindings.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/cast_index.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/trigger_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

namespace engine::detail {

// One collider met by raycastAll.
struct RayFound {
    ColliderBinding* collider;
    btScalar fraction;
    btVector3 normal;
};

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Component lifecycle.
    ColliderBinding& colliderBinding(Collider& collider);
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderChanged(Collider& collider);  // rebuilt at the next sync
    void colliderDestroyed(Collider& collider);
    BodyBinding& bodyBinding(RigidBody& body);
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);
    void bodyDestroyed(RigidBody& body);

    // Body state.
    glm::vec3 velocity(const BodyBinding& b) const;
    void setVelocity(BodyBinding& b, glm::vec3 v);
    glm::vec3 angularVelocity(const BodyBinding& b) const;
    void setAngularVelocity(BodyBinding& b, glm::vec3 w);
    void addForce(BodyBinding& b, glm::vec3 force, ForceMode mode);
    void addForceAtPosition(BodyBinding& b, glm::vec3 force, glm::vec3 position, ForceMode mode);
    void addTorque(BodyBinding& b, glm::vec3 torque, ForceMode mode);
    bool isSleeping(const BodyBinding& b) const;
    void wakeUp(BodyBinding& b);

    // Which pairs may touch.
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const { return (layerIgnores_[a & 31] >> (b & 31)) & 1u; }
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    // The broadphase filter: which pairs may ever touch or enter.
    bool pairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 g);

    // Casts pass false; frames and steps look at the shape fields and body settings too.
    void sync(bool full = false);
    // From a site's watch: it moved or changed layer since the last sync.
    void siteChanged(Site& site);
    void step(float dt);
    void deliverTriggerEntries() { triggers_.deliver(); }

    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                 RaycastHit& hit);
    std::size_t raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           std::vector<RaycastHit>& hits);
    bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, LayerMask mask,
                    bool hitTriggers, RaycastHit& hit);
    std::size_t overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool hitTriggers,
                              std::vector<Collider*>& found);

    std::size_t attachedCount() const { return attached_.size(); }

    // The collider behind a Bullet object; for a body, its compound child.
    static ColliderBinding* resolve(const btCollisionObject* object, int childIndex);
    // The enabled rigid body on the collider's object or the nearest parent with one.
    static RigidBody* enabledBodyAbove(const ColliderBinding& c);
    // World placement of a collider's shape.
    static btTransform shapeWorldTransform(const ColliderBinding& c);
    static void fillHit(const ColliderBinding& c, const btVector3& point, const btVector3& normal, float distance,
                        RaycastHit& hit);

private:
    // Rays through everything but the terrains, nearest cells first.
    // A template so the callback's filter is a plain call.
    template <typename Cast>
    void rayTest(const btVector3& from, const btVector3& to, Cast& cast);

    // Collider placement.
    void queue(ColliderBinding& c);
    void unqueue(ColliderBinding& c);
    void attach(ColliderBinding& c);
    void detach(ColliderBinding& c);
    bool build(ColliderBinding& c, const ColliderShape& shape, glm::vec3 scale);
    void attachStandalone(ColliderBinding& c);
    void makeMobile(ColliderBinding& c);
    void wakeTouching(const btCollisionObject& object);
    void placeStandalone(ColliderBinding& c);
    void markBoxStale(ColliderBinding& c);
    void unmarkBoxStale(ColliderBinding& c);
    // Hands Bullet's broadphase the boxes of colliders moved since it last had them.
    void flushStaleBoxes();
    // False when it left the attached list to be rebuilt (a new scale).
    bool placeCollider(ColliderBinding& c, bool moved, bool relayered);
    void watch(ColliderBinding& c);
    void unwatch(ColliderBinding& c);

    // Sites.
    Site& siteFor(Transform& t);
    void leaveSite(Site& site);
    void syncChangedSites();
    void syncSite(Site& site);
    void refreshProxy(btCollisionObject& object);
    void refreshAllProxies();

    // Bodies.
    void setUpBody(BodyBinding& b);
    void tearDownBody(BodyBinding& b);
    void syncBodySettings(BodyBinding& b);
    void placeBodyIfMoved(BodyBinding& b, bool relayered);
    void rebuildCompound(BodyBinding& b);
    void applySettings(BodyBinding& b);
    void placeBody(BodyBinding& b);
    void writeBack(BodyBinding& b);
    BodyBinding* dynamicHostFor(const ColliderBinding& c) const;
    static bool bodyAboveIs(const ColliderBinding& c, const BodyBinding& b);
    void clampSpin(BodyBinding& b);

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerIgnores_{};  // bit b of entry a: layers a and b never touch
    bool layerRulesChanged_ = false;
    bool bodiesToSetUp_ = false;   // a body was enabled since the last sync
    bool compoundsDirty_ = false;  // a collider joined a body since the last sync
    std::size_t ignoredPairCount_ = 0;
    std::uint64_t nextSerial_ = 0;

    std::vector<ColliderBinding*> pending_;
    std::vector<ColliderBinding*> attached_;  // ColliderBinding::slot indexes it
    // Beside attached_, index for index: what each collider was built from,
    // in one dense list, so the check before each frame and step reads the
    // components and this list and no binding.
    struct ShapeCheck {
        const Collider* collider;
        ColliderShape built;
    };
    std::vector<ShapeCheck> attachedShapes_;
    std::vector<ColliderBinding*> terrains_;    // attached terrains: rays walk them apart from Bullet
    std::vector<ColliderBinding*> staleBoxes_;  // ColliderBinding::staleSlot indexes it
    std::vector<BodyBinding*> bodies_;
    // Beside bodies_, index for index: a kinematic body needs looking at
    // before a step only when it stops being kinematic.
    struct BodyKind {
        const RigidBody* body;
        bool kinematic;  // as set up
    };
    std::vector<BodyKind> bodyKinds_;
    std::vector<ColliderBinding*> allColliders_;  // every binding, for teardown
    std::vector<BodyBinding*> allBodies_;
    std::vector<Site*> changedSites_;           // Site::slot indexes it
    std::vector<std::unique_ptr<Site>> sites_;  // every site, in use or free
    std::vector<Site*> freeSites_;

    struct Filter : btOverlapFilterCallback {
        const PhysicsScene* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } filter_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<SceneBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SceneDynamicsWorld> world_;

    CastIndex castIndex_;
    TriggerTracker triggers_;
    std::vector<RayFound> rayScratch_;  // raycastAll, kept to reuse its memory
};

}  // namespace engine::detail
