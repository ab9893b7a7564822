/*
 * Cuts Bullet's pair search and box updates down to what the scene needs. createProxy and
 * destroyProxy keep reactive_ in step with the tree, and setAabb tests a moved box against that
 * list instead of searching the tree, unless the mover is itself reactive. An entry's trigger and
 * dynamic flags must therefore be set before its proxy is created, since the list is filled only
 * there.
 */
#include "engine/physics/bullet_world.h"

#include "engine/physics/bindings.h"

#include <algorithm>

namespace engine::detail {

namespace {
// Also runs on a proxy just created, so the object's user pointer must hold its PhysicsEntry by
// then.
bool reactive(const btBroadphaseProxy& proxy) {
    const PhysicsEntry& e = *entryOf(static_cast<const btCollisionObject*>(proxy.m_clientObject));
    return e.trigger || e.dynamic;
}
}  // namespace

btBroadphaseProxy* SceneBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    if (reactive(*proxy)) reactive_.push_back(static_cast<btDbvtProxy*>(proxy));
    return proxy;
}

void SceneBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Does nothing for a proxy that was never listed.
    std::erase(reactive_, static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void SceneBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (reactive(*proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // The tree keeps the new box; the search for partners is ours.
    bool deferred = m_deferedcollide;
    // While this is set, the base call moves the leaf without searching for partners.
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = deferred;
    for (btDbvtProxy* other : reactive_) {
        if (!Intersect(proxy->leaf->volume, other->leaf->volume)) continue;
        btDbvtProxy* a = proxy;
        btDbvtProxy* b = other;
        if (a > b) std::swap(a, b);  // the order Bullet's own search adds them in
        m_paircache->addOverlappingPair(a, b);
        // Bullet's cleanup of ended pairs sizes its passes by this count.
        ++m_newpairs;
    }
}

void SceneDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updateSingleAabb(body);
    }
}

}  // namespace engine::detail
