// Where colliders enter and leave the Bullet world, and how they keep up with
// their components.

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/same_bits.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/slot_list.h"

#include <utility>

namespace engine::detail {

namespace {
using State = ColliderBinding::State;
// Moves colliders between three states: idle, pending in a queue, and attached to the simulation.
// attach builds the shape if needed and makes the collider either a part of a dynamic body on its
// object or a Bullet object of its own; detach undoes that, and a collider that has to change
// shape goes through both again. While attached, a collider shares a Site with whatever else
// physics keeps on the same transform. Moves and layer changes only mark and queue that site, and
// syncChangedSites later brings its body and colliders up to date.
constexpr auto kSlot = &ColliderBinding::slot;
constexpr auto kOwnerSlot = &ColliderBinding::ownerSlot;
constexpr auto kStaleSlot = &ColliderBinding::staleSlot;

// The standalone object is kept for reuse after it leaves the world, so its existence proves
// nothing; the broadphase handle is there only between adding and removing.
bool inWorld(const ColliderBinding& c) {
    return c.standalone && c.standalone->getBroadphaseHandle();
}
}  // namespace

// Made on first use and kept until colliderDestroyed. The serial grows with each binding and gives
// raycastAll a fixed order for ties.
ColliderBinding& PhysicsScene::colliderBinding(Collider& collider) {
    if (!collider.binding_) {
        auto* c = new ColliderBinding(*this, collider, nextSerial_++);
        collider.binding_ = c;
        slotAdd<ColliderBinding, kOwnerSlot>(allColliders_, *c);
    }
    return *collider.binding_;
}

// Only queues the collider; the state check keeps it from entering the queue twice.
void PhysicsScene::colliderEnabled(Collider& collider) {
    ColliderBinding& c = colliderBinding(collider);
    if (c.state == State::Idle) queue(c);
}

void PhysicsScene::colliderDisabled(Collider& collider) {
    ColliderBinding& c = *collider.binding_;
    if (c.state == State::Pending)
        unqueue(c);
    else if (c.state == State::Attached)
        detach(c);
}

// A pending collider needs nothing, because attach reads its values afresh.
void PhysicsScene::colliderChanged(Collider& collider) {
    ColliderBinding& c = *collider.binding_;
    if (c.state != State::Attached) return;
    detach(c);
    queue(c);
}

// Ignoring is mutual, so this collider is also erased from the list of each one it ignores;
// otherwise they would keep a pointer to a deleted collider. The count drops once for each pair.
void PhysicsScene::colliderDestroyed(Collider& collider) {
    colliderDisabled(collider);
    ColliderBinding* c = collider.binding_;
    for (const Collider* other : c->ignored) {
        std::erase(other->binding_->ignored, &collider);
        --ignoredPairCount_;
    }
    slotRemove<ColliderBinding, kOwnerSlot>(allColliders_, *c);
    collider.binding_ = nullptr;
    delete c;
}

// pending_ and attached_ share one slot field, so a collider must have left the one before it
// enters the other. Call this only on an idle collider.
void PhysicsScene::queue(ColliderBinding& c) {
    c.state = State::Pending;
    slotAdd<ColliderBinding, kSlot>(pending_, c);
}

void PhysicsScene::unqueue(ColliderBinding& c) {
    slotRemove<ColliderBinding, kSlot>(pending_, c);
    c.state = State::Idle;
}

bool PhysicsScene::build(ColliderBinding& c, const ColliderShape& shape, glm::vec3 scale) {
    BuiltShape built = buildShape(*c.collider, shape, scale);
    // Stored even if the build failed, so later comparisons with the component see which values
    // were already tried. On failure the previous shape stays in c.shape, but buildFailed keeps
    // attach from using it.
    c.built = shape;
    c.builtScale = scale;
    if (!built.shape) {
        log::error("{} on '{}' is left out of physics: {}", c.collider->typeInfo().name, c.object->path(), built.error);
        c.buildFailed = true;
        return false;
    }
    // Only ever replaced while detached, so nothing in Bullet still points at the old one.
    c.shape = std::move(built.shape);
    c.heightfield = std::move(built.heightfield);
    c.offset = built.offset;
    c.gridOrigin = built.gridOrigin;
    c.gridCell = built.gridCell;
    c.buildFailed = false;
    return true;
}

void PhysicsScene::attach(ColliderBinding& c) {
    Collider& collider = *c.collider;
    Transform& t = c.object->transform();
    ColliderShape shape = collider.shape();
    glm::vec3 scale = t.lossyScale();
    // An unchanged shape is used again, so disabling and enabling a collider costs no rebuild. A
    // failed one is tried again at each attach.
    if (!c.shape || c.buildFailed || !sameBits(shape, c.built) || !sameBits(scale, c.builtScale))
        build(c, shape, scale);
    c.trigger = collider.isTrigger;
    c.layer = c.object->layer();
    c.state = State::Attached;
    // Done before the failure check: a collider without a usable shape stays attached and watched,
    // so a new scale can queue it for another try.
    watch(c);
    if (c.buildFailed) return;
    if (BodyBinding* host = dynamicHostFor(c)) {
        c.host = host;
        host->children.push_back(&c);
        // Only marked here, so a body that gains several parts can do with one rebuild.
        host->compoundDirty = true;
        compoundsDirty_ = true;
        return;
    }
    attachStandalone(c);
}

void PhysicsScene::attachStandalone(ColliderBinding& c) {
    if (!c.standalone) {
        c.standalone = std::make_unique<btCollisionObject>();
        c.standalone->setUserPointer(static_cast<PhysicsEntry*>(&c));
    }
    btCollisionObject& object = *c.standalone;
    // Set each time, since build may have replaced the shape while the object was out of the
    // world.
    object.setCollisionShape(c.shape.get());
    // Once mobile, a collider stays mobile through later attaches.
    if (!c.mobile && c.collider->attachedRigidBody()) c.mobile = true;
    int flags = c.mobile ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts with a trigger but doesn't let them push anything.
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setWorldTransform(shapeWorldTransform(c));
    c.terrain = c.built.type == ColliderType::Terrain;
    btVector3 lo, hi;
    c.shape->getAabb(btTransform::getIdentity(), lo, hi);
    // The shape's box in its own space, which placeStandalone turns instead of asking the shape
    // again. Corners (-1, 0, -1) and (1, 2, 1) give the centre (0, 1, 0) and half sizes of 1.
    c.localCenter = (lo + hi) * 0.5f;
    c.localHalf = (hi - lo) * 0.5f;
    // An exact comparison: the slightest rotation sends rayOnTerrain down its general path.
    c.gridUnturned = object.getWorldTransform().getBasis() == btMatrix3x3::getIdentity();
    // Adding it runs the broadphase filter, which reads the entry set up above.
    world_->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet skips a pair when both sides are inactive. A mobile collider has to stay active to
    // reach sleeping bodies, while a static one can sleep and costs nothing beside them.
    object.forceActivationState(c.mobile ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (c.terrain)
        terrains_.push_back(&c);
    else
        castIndex_.put(c.cast, object);
}

void PhysicsScene::detach(ColliderBinding& c) {
    unwatch(c);
    c.state = State::Idle;
    if (BodyBinding* host = c.host) {
        c.host = nullptr;
        std::erase(host->children, &c);
        // Unlike in attach, this can't wait: the compound holds a bare pointer to the shape, which
        // may be replaced or freed right after.
        rebuildCompound(*host);
    } else if (inWorld(c)) {
        // Taken off the list before removal, so flushStaleBoxes doesn't meet an object that is no
        // longer in the world.
        unmarkBoxStale(c);
        // Has to come before removal, which destroys the contact manifolds that tell who was
        // touching.
        wakeTouching(*c.standalone);
        castIndex_.remove(c.cast);
        world_->removeCollisionObject(c.standalone.get());
        if (c.terrain) std::erase(terrains_, &c);
    }
    triggers_.forget(c);
}

void PhysicsScene::wakeTouching(const btCollisionObject& object) {
    // A sleeping crate on a floor that vanishes must not hang in the air.
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getBody0() == &object)
            const_cast<btCollisionObject*>(m->getBody1())->activate();
        else if (m->getBody1() == &object)
            const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
}

// Turns a static object into a kinematic one in place. Without a standalone object the flag alone
// is enough, as attachStandalone reads it later.
void PhysicsScene::makeMobile(ColliderBinding& c) {
    c.mobile = true;
    if (!c.standalone) return;
    btCollisionObject& object = *c.standalone;
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(DISABLE_DEACTIVATION);
}

// A solid collider that is no part of a simulated body pairs only with
// triggers and simulated bodies, and Bullet's broadphase is read only by
// steps, sweeps and overlap tests: its box there waits for the next of those
// that needs it (none while nothing could pair with it), however often it
// moves before. Rays find it through the cast index, which takes its box at
// once: the turned box of its shape, widened as Bullet widens its own by the
// contact threshold.
void PhysicsScene::placeStandalone(ColliderBinding& c) {
    btCollisionObject& object = *c.standalone;
    // These two need their Bullet box at once, so they skip the deferred path. A terrain also has
    // its rotation checked again for rayOnTerrain.
    if (c.terrain || c.trigger) {
        object.setWorldTransform(shapeWorldTransform(c));
        c.gridUnturned = object.getWorldTransform().getBasis() == btMatrix3x3::getIdentity();
        world_->updateSingleAabb(&object);
        if (!c.terrain) castIndex_.put(c.cast, object);
        return;
    }
    // shapeWorldTransform, with the rotation kept for the box.
    const Transform& t = c.object->transform();
    glm::quat r = t.rotation();
    glm::vec3 origin = t.position();
    if (c.offset != glm::vec3(0.0f)) origin += r * c.offset;
    object.setWorldTransform(btTransform(toBt(r), toBt(origin)));
    const btMatrix3x3& basis = object.getWorldTransform().getBasis();
    btVector3 mid = toBt(origin);
    if (!c.localCenter.isZero()) mid += basis * c.localCenter;
    // Each half size of the turned box is the absolute matrix row times the local half sizes. Half
    // sizes (2, 1, 1) turned 90 degrees about y give (1, 1, 2).
    btVector3 reach(basis[0].absolute().dot(c.localHalf), basis[1].absolute().dot(c.localHalf),
                    basis[2].absolute().dot(c.localHalf));
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    castIndex_.put(c.cast, object, mid - reach - threshold, mid + reach + threshold);
    markBoxStale(c);
}

// The flag keeps a collider in the list once, however often it moves before the next flush.
void PhysicsScene::markBoxStale(ColliderBinding& c) {
    if (c.boxStale) return;
    c.boxStale = true;
    slotAdd<ColliderBinding, kStaleSlot>(staleBoxes_, c);
}

void PhysicsScene::unmarkBoxStale(ColliderBinding& c) {
    if (!c.boxStale) return;
    c.boxStale = false;
    slotRemove<ColliderBinding, kStaleSlot>(staleBoxes_, c);
}

// Sweeps and overlap tests call this after sync, since sync itself can mark more boxes. The flags
// are reset by hand because the list is cleared as a whole.
void PhysicsScene::flushStaleBoxes() {
    for (ColliderBinding* c : staleBoxes_) {
        c->boxStale = false;
        world_->updateSingleAabb(c->standalone.get());
    }
    staleBoxes_.clear();
}

void PhysicsScene::watch(ColliderBinding& c) {
    Transform& t = c.object->transform();
    slotAdd<ColliderBinding, kSlot>(attached_, c);
    // Same index as in attached_, with the values the shape was built from.
    attachedShapes_.push_back({c.collider, c.built});
    c.site = &siteFor(t);
    c.site->colliders.push_back(&c);
    // Read now, so the next move of a parent reaches the site too.
    t.localToWorld();
}

void PhysicsScene::unwatch(ColliderBinding& c) {
    // Must precede slotRemove, which needs the same slot: both lists fill the gap with their last
    // entry and so stay parallel.
    attachedShapes_[c.slot] = attachedShapes_.back();
    attachedShapes_.pop_back();
    slotRemove<ColliderBinding, kSlot>(attached_, c);
    Site& site = *c.site;
    c.site = nullptr;
    std::erase(site.colliders, &c);
    if (site.empty() && !site.handling) leaveSite(site);
}

// One site serves all bodies and colliders on a transform. The watch pointer is cast without a
// check, so nothing but a Site may be set as a transform's watch.
Site& PhysicsScene::siteFor(Transform& t) {
    if (TransformWatch* w = t.watch()) return *static_cast<Site*>(w);
    Site* site;
    if (freeSites_.empty()) {
        site = sites_.emplace_back(std::make_unique<Site>(*this, t)).get();
        // Each site is queued at most once: the queue never grows in a frame.
        changedSites_.reserve(sites_.size());
        freeSites_.reserve(sites_.size());
    } else {
        site = freeSites_.back();
        freeSites_.pop_back();
        site->transform = &t;
    }
    t.setWatch(site);
    return *site;
}

void PhysicsScene::leaveSite(Site& site) {
    if (site.queued) {
        std::size_t i = site.slot;
        // The last entry fills the gap and learns its new slot: when A leaves the queue A, B, C, C
        // moves to slot 0. If the site is itself the last, it is written onto itself and then
        // popped.
        changedSites_[i] = changedSites_.back();
        changedSites_[i]->slot = i;
        changedSites_.pop_back();
    }
    site.transform->setWatch(nullptr);
    site.transform = nullptr;
    site.moved = site.relayered = site.queued = false;
    freeSites_.push_back(&site);
}

// Only marks and queues, so many moves of one object before a sync cost one placement.
void Site::placementChanged(Transform&) {
    moved = true;
    if (!queued) scene->siteChanged(*this);
}

void Site::layerChanged(Transform&) {
    relayered = true;
    if (!queued) scene->siteChanged(*this);
}

void PhysicsScene::siteChanged(Site& site) {
    site.queued = true;
    site.slot = changedSites_.size();
    changedSites_.push_back(&site);
}

void PhysicsScene::syncChangedSites() {
    while (!changedSites_.empty()) {
        Site& site = *changedSites_.back();
        changedSites_.pop_back();
        // Cleared before the work, so a change made during syncSite queues the site again and this
        // loop picks it up.
        site.queued = false;
        syncSite(site);
    }
}

void PhysicsScene::syncSite(Site& site) {
    bool moved = std::exchange(site.moved, false);
    bool relayered = std::exchange(site.relayered, false);
    // Reading the placement is what lets the next move of a parent reach the
    // site; a root has none, and its placement is read from its own fields.
    if (site.transform->parent()) site.transform->localToWorld();
    // While this is set, unwatch and bodyDisabled don't release the site, even if its last
    // collider goes, so the loop below keeps a valid list.
    site.handling = true;
    if (site.body) placeBodyIfMoved(*site.body, relayered);
    // On false the collider has been detached and erased from this list, so the next one already
    // stands at i.
    for (std::size_t i = 0; i < site.colliders.size();)
        if (placeCollider(*site.colliders[i], moved, relayered)) ++i;
    site.handling = false;
    if (site.empty()) leaveSite(site);
}

bool PhysicsScene::placeCollider(ColliderBinding& c, bool moved, bool relayered) {
    if (moved) {
        // Scale is baked into the shape, so a new scale means a new build. The false tells
        // syncSite that the collider is gone from the site.
        if (!sameBits(c.object->transform().lossyScale(), c.builtScale)) {
            detach(c);
            queue(c);
            return false;
        }
        // Parts of a dynamic body are not in the world by themselves and follow the body's pose.
        // Any other collider becomes mobile at its first move, as Bullet expects static objects to
        // stay put.
        if (inWorld(c)) {
            placeStandalone(c);
            if (!c.mobile) makeMobile(c);
        }
    }
    if (int layer = c.object->layer(); relayered && layer != c.layer) {
        c.layer = layer;
        if (inWorld(c)) refreshProxy(*c.standalone);
    }
    return true;
}

// A part takes Bullet's pose of its body, the others that of their transform. The offset turns
// with the object: (1, 0, 0) on an object at (5, 0, 0) turned 90 degrees about y ends at (5, 0,
// -1).
btTransform PhysicsScene::shapeWorldTransform(const ColliderBinding& c) {
    if (c.host) return c.host->rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(c.offset));
    const Transform& t = c.object->transform();
    glm::quat r = t.rotation();
    if (c.offset == glm::vec3(0.0f)) return btTransform(toBt(r), toBt(t.position()));
    return btTransform(toBt(r), toBt(t.position() + r * c.offset));
}

// For a body the child index picks the part, which works because rebuildCompound keeps both orders
// the same. Without a usable index a single part is still certain; with several the answer is
// null, and the cast callbacks skip that hit.
ColliderBinding* PhysicsScene::resolve(const btCollisionObject* object, int childIndex) {
    PhysicsEntry* e = entryOf(object);
    if (e->kind == PhysicsEntry::Kind::Collider) return static_cast<ColliderBinding*>(e);
    const auto& children = static_cast<BodyBinding*>(e)->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()) return children[childIndex];
    return children.size() == 1 ? children[0] : nullptr;
}

}  // namespace engine::detail
