/*
 * Finds the collider pairs that began to overlap a trigger in the latest physics step and tells
 * both sides. collect rebuilds the pair list from Bullet's contact manifolds and keeps in entries_
 * what the step before lacked; deliver then calls the handlers. Entries not delivered are lost at
 * the next collect, so deliver belongs between two collects. A handler may lead to forget, which
 * is why deliver checks its pairs again as it goes.
 */
#include "engine/physics/trigger_tracker.h"

#include "engine/core/scene_object.h"
#include "engine/physics/bindings.h"
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <iterator>

namespace engine::detail {

namespace {

bool live(const ColliderBinding* c) {
    return c && c->state == ColliderBinding::State::Attached && c->collider->isActiveAndEnabled() &&
           !c->collider->destroyPending();
}

void tellObject(SceneObject& object, Collider& other) {
    // A receiver may add components; those added now wait for the next entry.
    const auto& components = object.components();
    std::size_t count = components.size();
    // The second bound covers a receiver that removes components during the loop.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !c->destroyPending()) c->onTriggerEnter(other);
    }
}

void tell(const ColliderBinding& self, Collider& other) {
    tellObject(*self.object, other);
    // A body on another object hears of it too; the comparison keeps an object that holds both
    // from being told twice.
    if (RigidBody* body = self.collider->attachedRigidBody(); body && &body->object() != self.object)
        tellObject(body->object(), other);
}

}  // namespace

void TriggerTracker::collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Points are kept a little beyond touching; only real overlap counts.
            if (p.getDistance() > 0) continue;
            ColliderBinding* ca = PhysicsScene::resolve(a, p.m_index0);
            ColliderBinding* cb = PhysicsScene::resolve(b, p.m_index1);
            if (ca && cb && ca != cb) {
                // Serials 7 and 3 are stored as (3, 7), so a pair compares equal whichever body
                // the manifold lists first.
                if (cb->serial < ca->serial) std::swap(ca, cb);
                current_.push_back({ca, cb, ca->serial, cb->serial});
            }
            break;
        }
    }
    // unique and set_difference both need this order; forget's erase_if leaves previous_ sorted.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    entries_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entries_));
    previous_.swap(current_);
}

void TriggerTracker::forget(const ColliderBinding& c) {
    // With the pair gone from previous_, a later overlap shows up as new in collect.
    std::erase_if(previous_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
    // Entries waiting to be told are blanked, not erased: deliver may be walking them.
    for (Pair& p : entries_)
        if (p.a == &c || p.b == &c) p.a = p.b = nullptr;
}

void TriggerTracker::deliver() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!live(entries_[i].a) || !live(entries_[i].b)) continue;
        Collider& a = *entries_[i].a->collider;
        Collider& b = *entries_[i].b->collider;
        tell(*entries_[i].a, b);
        // The first side's handlers may have switched the second off.
        if (live(entries_[i].a) && live(entries_[i].b)) tell(*entries_[i].b, a);
    }
    entries_.clear();
}

}  // namespace engine::detail
