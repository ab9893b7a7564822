#include "engine/physics/physics_scene.h"

#include "engine/core/world.h"

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/slot_list.h"

#include <algorithm>

namespace engine::detail {

namespace {

bool isSelfOrBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

const RigidBody* bodyAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* body = o->getComponent<RigidBody>(); body && body->enabled()) return body;
    return nullptr;
}

bool contains(const std::vector<const Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Collider::shapeIs without the virtual call: each primitive type is built by
// its one final class.
bool shapeUnchanged(const Collider& c, const ColliderShape& built) {
    switch (built.type) {
        case ColliderType::Box:
            return static_cast<const BoxCollider&>(c).shapeIs(built);
        case ColliderType::Sphere:
            return static_cast<const SphereCollider&>(c).shapeIs(built);
        case ColliderType::Capsule:
            return static_cast<const CapsuleCollider&>(c).shapeIs(built);
        default:
            return c.shapeIs(built);
    }
}

// The colliders an entry stands for: itself, or a body's parts.
template <typename F>
bool anyCollider(const PhysicsEntry& e, F&& f) {
    if (e.kind == PhysicsEntry::Kind::Collider) return f(static_cast<const ColliderBinding&>(e));
    for (const ColliderBinding* c : static_cast<const BodyBinding&>(e).children)
        if (f(*c)) return true;
    return false;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<SceneBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SceneDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                  configuration_.get())) {
    filter_.scene = this;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(toBt(gravity_));
    // Scenery that has never moved sleeps: it is re-boxed only when it moves,
    // and Bullet never looks at a pair of sleepers. That is what keeps a
    // still rock in a still trigger from entering it.
    world_->setForceUpdateAllAabbs(false);
    // A mover's box in the broadphase reaches a little ahead of it, so a walk
    // re-boxes it in the tree every few steps rather than at every one.
    broadphase_->setVelocityPrediction(0.5f);
}

PhysicsScene::~PhysicsScene() {
    // Components normally let go first; whatever is left is cut loose here.
    for (BodyBinding* b : allBodies_) {
        if (b->inWorld) world_->removeRigidBody(b->rb.get());
        b->body->binding_ = nullptr;
        delete b;
    }
    for (ColliderBinding* c : allColliders_) {
        if (c->standalone && c->standalone->getBroadphaseHandle()) world_->removeCollisionObject(c->standalone.get());
        c->collider->binding_ = nullptr;
        delete c;
    }
}

bool PhysicsScene::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return scene->pairAllowed(*entryOf(static_cast<btCollisionObject*>(a->m_clientObject)),
                              *entryOf(static_cast<btCollisionObject*>(b->m_clientObject)));
}

bool PhysicsScene::pairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const {
    // Nothing to solve and nothing to report.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    if (layersIgnored(a.layer, b.layer)) return false;
    // A body never touches what it carries.
    if (a.kind == PhysicsEntry::Kind::Body && isSelfOrBelow(*b.object, *a.object)) return false;
    if (b.kind == PhysicsEntry::Kind::Body && isSelfOrBelow(*a.object, *b.object)) return false;
    if (a.kind == PhysicsEntry::Kind::Collider && b.kind == PhysicsEntry::Kind::Collider) {
        if (a.object == b.object) return false;
        const RigidBody* body = bodyAbove(*a.object);
        if (body && body == bodyAbove(*b.object)) return false;
    }
    if (ignoredPairCount_ > 0) {
        bool ignored = anyCollider(a, [&](const ColliderBinding& ca) {
            return anyCollider(b, [&](const ColliderBinding& cb) { return contains(ca.ignored, cb.collider); });
        });
        if (ignored) return false;
    }
    return true;
}

void PhysicsScene::ignoreLayerCollision(int a, int b, bool ignore) {
    std::uint32_t before = layerIgnores_[a];
    if (ignore) {
        layerIgnores_[a] |= 1u << b;
        layerIgnores_[b] |= 1u << a;
    } else {
        layerIgnores_[a] &= ~(1u << b);
        layerIgnores_[b] &= ~(1u << a);
    }
    // Pairs already found are looked at again before the next cast or step.
    if (layerIgnores_[a] != before) layerRulesChanged_ = true;
}

void PhysicsScene::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    ColliderBinding& ca = colliderBinding(a);
    ColliderBinding& cb = colliderBinding(b);
    bool already = contains(ca.ignored, &b);
    if (ignore == already) return;
    if (ignore) {
        ca.ignored.push_back(&b);
        cb.ignored.push_back(&a);
        ++ignoredPairCount_;
    } else {
        std::erase(ca.ignored, &b);
        std::erase(cb.ignored, &a);
        --ignoredPairCount_;
    }
    for (ColliderBinding* c : {&ca, &cb}) {
        if (c->state != ColliderBinding::State::Attached) continue;
        if (c->host && c->host->inWorld)
            refreshProxy(*c->host->rb);
        else if (c->standalone && c->standalone->getBroadphaseHandle())
            refreshProxy(*c->standalone);
    }
}

bool PhysicsScene::collisionIgnored(const Collider& a, const Collider& b) const {
    return a.binding_ && contains(a.binding_->ignored, &b);
}

void PhysicsScene::refreshProxy(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

void PhysicsScene::refreshAllProxies() {
    for (ColliderBinding* c : attached_)
        if (c->standalone) refreshProxy(*c->standalone);
    for (BodyBinding* b : bodies_)
        if (b->inWorld) refreshProxy(*b->rb);
}

void PhysicsScene::setGravity(glm::vec3 g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (BodyBinding* b : bodies_) {
        if (!b->simulated() || !b->applied.useGravity) continue;
        b->rb->setGravity(toBt(g));
        b->rb->activate(true);
    }
}

void PhysicsScene::sync(bool full) {
    if (layerRulesChanged_) {
        layerRulesChanged_ = false;
        refreshAllProxies();
    }
    if (bodiesToSetUp_) {
        bodiesToSetUp_ = false;
        for (std::size_t i = 0; i < bodies_.size(); ++i) syncBodySettings(*bodies_[i]);
    } else if (full) {
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            if (const BodyKind& k = bodyKinds_[i]; !k.kinematic || !k.body->isKinematic) syncBodySettings(*bodies_[i]);
    }
    syncChangedSites();
    // A collider that needs rebuilding leaves the list; the one swapped into its place is looked at next.
    if (full)
        for (std::size_t i = 0;;) {
            const ShapeCheck* checks = attachedShapes_.data();
            const std::size_t count = attachedShapes_.size();
            while (i < count && shapeUnchanged(*checks[i].collider, checks[i].built)) ++i;
            if (i == count) break;
            ColliderBinding& c = *attached_[i];
            detach(c);
            queue(c);
        }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        ColliderBinding& c = *pending_[i];
        c.state = ColliderBinding::State::Idle;
        attach(c);
    }
    pending_.clear();
    if (compoundsDirty_) {
        compoundsDirty_ = false;
        for (BodyBinding* b : bodies_)
            if (b->compoundDirty) rebuildCompound(*b);
    }
}

void PhysicsScene::step(float dt) {
    sync(true);
    for (BodyBinding* b : bodies_) {
        if (!b->simulated()) continue;
        if (b->angularAcceleration != glm::vec3(0.0f)) {
            b->rb->setAngularVelocity(b->rb->getAngularVelocity() + toBt(b->angularAcceleration * dt));
            b->angularAcceleration = glm::vec3(0.0f);
        }
        clampSpin(*b);
    }
    // Without a trigger or a simulated body there is nothing to move, pair or
    // report: Bullet's step would only walk every object's sleep state.
    if (broadphase_->hasReactive()) {
        flushStaleBoxes();
        // One step of exactly dt: the game shortens it for slow motion.
        world_->stepSimulation(dt, 0, dt);
    }
    for (BodyBinding* b : bodies_) {
        if (!b->simulated()) continue;
        clampSpin(*b);
        writeBack(*b);
    }
    triggers_.collect(*dispatcher_);
}

}  // namespace engine::detail
