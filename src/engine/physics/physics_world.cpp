/*
 * Puts a public face on the scene: most calls go straight to PhysicsScene, and what is added here
 * is layer checks, the step order and the line form of a raycast. A frame start and a physics step
 * both bring the scene fully up to date with the components. Settings and queries share that one
 * scene, which lives as long as this object.
 */
#include "engine/physics/physics_world.h"

#include "engine/log/log.h"
#include "engine/physics/physics_scene.h"

namespace engine {

namespace {
// The scene indexes its layer table with the raw number when setting a rule, so 32 would write
// past the end; when reading it wraps, so 32 would answer for layer 0.
bool validLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    log::warning("{}: layer {} is outside 0-31", what, layer);
    return false;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::PhysicsScene>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::beginFrame(World&) {
    scene_->sync(true);
}

// Entries are gathered at the end of the step and delivered only after it, so handlers run once
// bodies have been written back to their transforms.
void PhysicsWorld::fixedStep(World&, float fixedDeltaTime) {
    scene_->step(fixedDeltaTime);
    scene_->deliverTriggerEntries();
}

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}
void PhysicsWorld::setGravity(glm::vec3 gravity) {
    scene_->setGravity(gravity);
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!validLayer(layerA, "ignoreLayerCollision") || !validLayer(layerB, "ignoreLayerCollision")) return;
    scene_->ignoreLayerCollision(layerA, layerB, ignore);
}

// An invalid layer is logged and reads as not ignored.
bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
    if (!validLayer(layerA, "getIgnoreLayerCollision") || !validLayer(layerB, "getIgnoreLayerCollision")) return false;
    return scene_->layersIgnored(layerA, layerB);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    scene_->ignoreCollision(a, b, ignore);
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
    return scene_->collisionIgnored(a, b);
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask layerMask,
                           RaycastHit& hit, bool hitTriggers) {
    return scene_->raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

std::size_t PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask layerMask,
                                     std::vector<RaycastHit>& hits, bool hitTriggers) {
    return scene_->raycastAll(origin, direction, maxDistance, layerMask, hitTriggers, hits);
}

bool PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                              LayerMask layerMask, RaycastHit& hit, bool hitTriggers) {
    return scene_->sphereCast(origin, radius, direction, maxDistance, layerMask, hitTriggers, hit);
}

// The raycast takes a direction and a length: from (0,0,0) to (0,3,4) gives (0,0.6,0.8) and 5.
// Written as !(length > 0), the test also turns away NaN, and hit is left untouched.
bool PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, LayerMask layerMask, RaycastHit& hit, bool hitTriggers) {
    glm::vec3 d = to - from;
    float length = glm::length(d);
    if (!(length > 0.0f)) return false;
    return scene_->raycast(from, d / length, length, layerMask, hitTriggers, hit);
}

std::size_t PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask layerMask,
                                        std::vector<Collider*>& found, bool hitTriggers) {
    return scene_->overlapSphere(center, radius, layerMask, hitTriggers, found);
}

// Syncs first, so colliders still waiting to be built are counted.
std::size_t PhysicsWorld::colliderCount() {
    scene_->sync(true);
    return scene_->attachedCount();
}

}  // namespace engine
