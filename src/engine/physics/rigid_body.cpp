/*
 * Forwards a rigid body's calls to the physics scene through a binding that is made on first need.
 * Reads without a binding answer with zero or false and create nothing, while setters, forces and
 * wakeUp create it. Enabling goes through the world's physics; disabling and destruction go
 * through the binding, and do nothing without one.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Copies the settings only. The binding points back to a single component, so a copy must get its
// own.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      maxAngularVelocity(other.maxAngularVelocity) {}

// The scene clears binding_ when it goes first, so a body that outlives it makes no call here.
RigidBody::~RigidBody() {
    if (binding_) binding_->scene->bodyDestroyed(*this);
}

// The returned reference is dropped because bodyBinding must also have set binding_, which is read
// next.
detail::BodyBinding& RigidBody::binding() {
    if (!binding_) physicsOf(world()).scene_->bodyBinding(*this);
    return *binding_;
}

glm::vec3 RigidBody::velocity() const {
    return binding_ ? binding_->scene->velocity(*binding_) : glm::vec3(0.0f);
}
// binding() has to run before *binding_ is read; C++17 evaluates the called expression ahead of
// its arguments.
void RigidBody::setVelocity(glm::vec3 v) {
    binding().scene->setVelocity(*binding_, v);
}

glm::vec3 RigidBody::angularVelocity() const {
    return binding_ ? binding_->scene->angularVelocity(*binding_) : glm::vec3(0.0f);
}
void RigidBody::setAngularVelocity(glm::vec3 w) {
    binding().scene->setAngularVelocity(*binding_, w);
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
    binding().scene->addForce(*binding_, force, mode);
}
// The direction is converted once, at the call, so turning the object afterwards does not redirect
// the force.
void RigidBody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    addForce(transform().transformDirection(force), mode);
}
void RigidBody::addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    binding().scene->addForceAtPosition(*binding_, force, position, mode);
}
void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
    binding().scene->addTorque(*binding_, torque, mode);
}
void RigidBody::addRelativeTorque(glm::vec3 torque, ForceMode mode) {
    addTorque(transform().transformDirection(torque), mode);
}

bool RigidBody::isSleeping() const {
    return binding_ && binding_->scene->isSleeping(*binding_);
}
void RigidBody::wakeUp() {
    binding().scene->wakeUp(*binding_);
}

void RigidBody::onEnable() {
    physicsOf(world()).scene_->bodyEnabled(*this);
}
void RigidBody::onDisable() {
    if (binding_) binding_->scene->bodyDisabled(*this);
}
void RigidBody::onDestroy() {
    if (binding_) binding_->scene->bodyDestroyed(*this);
}

void RigidBody::describe(Describe<RigidBody>& d) {
    d.field("mass", &RigidBody::mass);
    d.field("drag", &RigidBody::drag);
    d.field("angularDrag", &RigidBody::angularDrag);
    d.field("useGravity", &RigidBody::useGravity);
    d.field("isKinematic", &RigidBody::isKinematic);
    d.field("maxAngularVelocity", &RigidBody::maxAngularVelocity);
    d.method("WakeUp", &RigidBody::wakeUp);
}

}  // namespace engine
