#pragma once
// Bullet's world and tree broadphase, narrowed to what the scene needs.
// Private to the physics module.
//
// - A collider that is neither a trigger nor part of a simulated body can
//   only ever pair with ones that are (the pair filter refuses the rest), so
//   when it moves it looks only at those, not at the ground, the trees and
//   the herd around it.
// - The scene re-boxes a collider each time it places it, so a step re-boxes
//   only the simulated bodies, which move on their own.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class SceneBroadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    // Whether anything in the tree looks for partners: a trigger or a simulated body.
    bool hasReactive() const { return !reactive_.empty(); }

private:
    std::vector<btDbvtProxy*> reactive_;  // triggers and simulated bodies
};

class SceneDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

}  // namespace engine::detail
