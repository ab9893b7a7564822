// Rigid bodies: their Bullet bodies, settings, poses, velocities and forces.

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/slot_list.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Keeps a Bullet body in step with each enabled rigid body. Enabling only marks the binding;
// syncBodySettings later builds or rebuilds the Bullet body through setUpBody and tearDownBody, or
// hands changed settings to applySettings. Poses flow both ways: placeBodyIfMoved carries a
// transform moved by code into Bullet, and writeBack carries simulated poses out, with the
// transform's change stamp telling the two apart. Velocity and force calls act on the Bullet body
// while it is simulated; otherwise they gather in the binding until setUpBody hands them over.
// Solid colliders on the same object become parts of the body's compound shape.
constexpr auto kSlot = &BodyBinding::slot;
constexpr auto kOwnerSlot = &BodyBinding::ownerSlot;
// In kilograms; the floor keeps divisions by mass finite.
constexpr float kMinMass = 1e-4f;

// Drag per second as Bullet's damping, which takes a fraction of speed away each second.
float damping(float drag) {
    // Bullet scales speed by (1 - damping) to the power of the step time, so after one second
    // e^-drag of it is left. Drag 0 gives damping 0, drag 1 gives about 0.63, and a negative drag
    // counts as 0.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

// Scale is left out because a Bullet pose is rigid; it goes into the shapes when they are built.
btTransform poseOf(const SceneObject& object) {
    const Transform& t = object.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}
}  // namespace

// The binding is made on first use and outlives disabling, so stored velocities and the Bullet
// body survive until bodyDestroyed deletes it.
BodyBinding& PhysicsScene::bodyBinding(RigidBody& body) {
    if (!body.binding_) {
        auto* b = new BodyBinding(*this, body);
        body.binding_ = b;
        slotAdd<BodyBinding, kOwnerSlot>(allBodies_, *b);
    }
    return *body.binding_;
}

// Touches nothing in Bullet: needsSetup makes the next syncBodySettings do the work, when the
// component's fields are read. Enabling twice is harmless.
void PhysicsScene::bodyEnabled(RigidBody& body) {
    BodyBinding& b = bodyBinding(body);
    if (b.active) return;
    b.active = true;
    b.needsSetup = true;
    bodiesToSetUp_ = true;
    slotAdd<BodyBinding, kSlot>(bodies_, b);
    // Runs parallel to bodies_, under the same slot. The kinematic flag starts as false and gets
    // its real value in syncBodySettings.
    bodyKinds_.push_back({&body, false});
    b.site = &siteFor(b.object->transform());
    b.site->body = &b;
}

void PhysicsScene::bodyDisabled(RigidBody& body) {
    BodyBinding& b = *body.binding_;
    if (!b.active) return;
    b.active = false;
    // Must come before slotRemove, while b.slot still names this entry. With three bodies,
    // removing slot 0 moves entry 2 into slot 0.
    bodyKinds_[b.slot] = bodyKinds_.back();
    bodyKinds_.pop_back();
    slotRemove<BodyBinding, kSlot>(bodies_, b);
    // active is already false, so dynamicHostFor can't give the colliders queued here back to this
    // body.
    tearDownBody(b);
    Site& site = *b.site;
    b.site = nullptr;
    site.body = nullptr;
    // A site that syncSite is walking stays, since syncSite lets go of it at its own end.
    if (site.empty() && !site.handling) leaveSite(site);
}

void PhysicsScene::bodyDestroyed(RigidBody& body) {
    bodyDisabled(body);
    BodyBinding* b = body.binding_;
    slotRemove<BodyBinding, kOwnerSlot>(allBodies_, *b);
    body.binding_ = nullptr;
    delete b;
}

// A collider joins a body only on its own object; one on a child object stands alone even under a
// simulated body. Triggers and terrains are never parts. Null means standalone.
BodyBinding* PhysicsScene::dynamicHostFor(const ColliderBinding& c) const {
    if (c.collider->isTrigger || c.collider->type() == ColliderType::Terrain) return nullptr;
    const RigidBody* body = c.object->getComponent<RigidBody>();
    BodyBinding* b = body ? body->binding_ : nullptr;
    return b && b->active && b->simulated() ? b : nullptr;
}

// Reads b.applied, so syncBodySettings must have filled it first. A kinematic body gets no Bullet
// body here and only turns the colliders below it mobile.
void PhysicsScene::setUpBody(BodyBinding& b) {
    b.layer = b.object->layer();
    b.dynamic = !b.applied.isKinematic;
    if (!b.dynamic) {
        // Code moves a kinematic body; its colliders enter triggers from the start.
        for (ColliderBinding* c : attached_)
            if (!c->mobile && bodyAboveIs(*c, b)) makeMobile(*c);
        return;
    }
    // Made once and kept: tearDownBody takes it out of the world but doesn't free it, so
    // everything below must overwrite what an earlier run left in it.
    if (!b.rb) {
        b.compound = std::make_unique<btCompoundShape>(false);  // few parts: no tree, no allocation per cast
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(static_cast<PhysicsEntry*>(&b));
        // Without this flag, adding the body to the world would replace its gravity with the
        // world's and undo useGravity.
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Half Bullet's defaults, which put slowly rolling fruit to sleep mid-roll.
        b.rb->setSleepingThresholds(0.4f, 0.5f);
    }
    btTransform pose = poseOf(*b.object);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.rb->setLinearVelocity(toBt(b.velocity));
    b.rb->setAngularVelocity(toBt(b.angularVelocity));
    b.rb->setInterpolationLinearVelocity(toBt(b.velocity));
    b.rb->setInterpolationAngularVelocity(toBt(b.angularVelocity));
    b.rb->clearForces();
    // Comes before the body is added: inWorld is still false, so rebuildCompound sets mass and
    // inertia without adding the body itself.
    applySettings(b);
    world_->addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    castIndex_.put(b.cast, *b.rb);
    b.inWorld = true;
    // What was pushed while the body was not simulated. It has to follow applySettings, since a
    // torque impulse turns into spin through the inertia tensor.
    b.rb->applyCentralForce(toBt(b.force));
    b.rb->applyTorque(toBt(b.torque));
    b.rb->applyTorqueImpulse(toBt(b.torqueImpulse));
    // Emptied so that the next setup doesn't apply the same pushes again.
    b.force = b.torque = b.torqueImpulse = glm::vec3(0.0f);
    clampSpin(b);
    b.rb->activate(true);
    // Taken now so that placeBodyIfMoved doesn't mistake the starting pose for a teleport.
    b.stamp = b.object->transform().changeStamp();
    // Solid colliders already on the object become the body's parts at this sync.
    for (std::size_t i = 0; i < attached_.size();) {
        // detach takes the collider out of attached_ and another entry may fill its place, so i
        // advances only when nothing was removed.
        ColliderBinding& c = *attached_[i];
        if (!c.host && c.object == b.object && dynamicHostFor(c) == &b) {
            detach(c);
            queue(c);
        } else {
            ++i;
        }
    }
}

// Saves both velocities first, so a body that is disabled and enabled again, or kinematic for a
// while, carries on with the motion it had.
void PhysicsScene::tearDownBody(BodyBinding& b) {
    if (b.inWorld) {
        b.velocity = toGlm(b.rb->getLinearVelocity());
        b.angularVelocity = toGlm(b.rb->getAngularVelocity());
        castIndex_.remove(b.cast);
        world_->removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    b.dynamic = false;
    // Each detach erases the child from this list, which ends the loop. It also rebuilds the
    // compound, and as inWorld is already false, that doesn't put the body back into the world.
    while (!b.children.empty()) {
        ColliderBinding& c = *b.children.back();
        detach(c);
        if (c.collider->isActiveAndEnabled()) queue(c);
    }
}

// The nearest enabled body going up from the collider decides, and disabled ones are passed over.
// If a child object has its own enabled body, its colliders answer false for the parent's body.
bool PhysicsScene::bodyAboveIs(const ColliderBinding& c, const BodyBinding& b) {
    for (const SceneObject* o = c.object; o; o = o->parent())
        if (const auto* body = o->getComponent<RigidBody>(); body && body->enabled()) return body == b.body;
    return false;
}

void PhysicsScene::syncBodySettings(BodyBinding& b) {
    // Switching between kinematic and dynamic is a full rebuild. The new settings are stored
    // between teardown and setup because setUpBody chooses its branch by them.
    if (b.needsSetup || b.body->isKinematic != b.applied.isKinematic) {
        b.needsSetup = false;
        tearDownBody(b);
        b.applied = BodySettings::of(*b.body);
        bodyKinds_[b.slot].kinematic = b.applied.isKinematic;
        setUpBody(b);
        return;
    }
    // A kinematic body's other settings are read when it starts to simulate.
    if (!b.simulated()) return;
    if (BodySettings now = BodySettings::of(*b.body); now != b.applied) {
        b.applied = now;
        applySettings(b);
    }
}

// writeBack stores the stamp of its own write, so a differing stamp means that something else
// moved the transform.
void PhysicsScene::placeBodyIfMoved(BodyBinding& b, bool relayered) {
    if (!b.simulated()) return;
    Transform& t = b.object->transform();
    if (std::uint64_t stamp = t.changeStamp(); stamp != b.stamp) {
        // Moved by code since the last write-back: a teleport.
        b.stamp = stamp;
        placeBody(b);
    }
    if (int layer = b.object->layer(); relayered && layer != b.layer) {
        b.layer = layer;
        refreshProxy(*b.rb);
    }
}

// Velocities are left alone, so a teleported body keeps moving. Both boxes are refreshed here, so
// that casts before the next step find it in the new place.
void PhysicsScene::placeBody(BodyBinding& b) {
    btTransform pose = poseOf(*b.object);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.rb->activate(true);
    world_->updateSingleAabb(b.rb.get());
    castIndex_.put(b.cast, *b.rb);
}

void PhysicsScene::applySettings(BodyBinding& b) {
    const BodySettings& s = b.applied;
    if (!(s.mass >= kMinMass)) {
        log::warning("RigidBody on '{}': mass {} is too small; using {}", b.object->path(), s.mass, kMinMass);
    }
    b.rb->setDamping(damping(s.drag), damping(s.angularDrag));
    // Given as an acceleration; setMassProps, called by rebuildCompound below, turns it into a
    // force for the new mass.
    b.rb->setGravity(s.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
    rebuildCompound(b);
    b.rb->activate(true);
}

// Makes the compound match b.children, then derives mass, inertia and sweep settings from it. A
// body in the world is taken out meanwhile and added again, which drops its old pairs and
// contacts.
void PhysicsScene::rebuildCompound(BodyBinding& b) {
    b.compoundDirty = false;
    bool wasInWorld = b.inWorld;
    if (wasInWorld) world_->removeRigidBody(b.rb.get());
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    // Parts go in by the order of b.children, so Bullet's child index is also the index there.
    // PhysicsScene::resolve relies on this.
    for (ColliderBinding* c : b.children)
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), toBt(c->offset)), c->shape.get());
    compound.recalculateLocalAabb();

    // A NaN or infinite mass becomes 1; zero and negative masses are raised to kMinMass.
    float mass = std::isfinite(b.applied.mass) ? std::max(b.applied.mass, kMinMass) : 1.0f;
    btVector3 inertia(1, 1, 1);
    if (b.children.empty()) {
        // A solid ball has 2/5 of mass times radius squared: 0.4 * 0.25 = 0.1 per kilogram, so 2
        // kg gives 0.2 on each axis.
        inertia *= 0.1f * mass;  // a ball of half a metre, so torques stay sane
    } else {
        compound.calculateLocalInertia(mass, inertia);
        // Fast, small things (arrows, shells) would pass through thin walls.
        btVector3 lo, hi;
        compound.getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float smallest = std::min({half.x(), half.y(), half.z()});
        // Bullet sweeps the body only when it moves farther than this in one step. Half sizes of
        // 0.5, 0.1 and 0.2 give a threshold of 0.1 and a swept ball of radius 0.05, which fits
        // inside the shape.
        b.rb->setCcdMotionThreshold(smallest);
        b.rb->setCcdSweptSphereRadius(smallest * 0.5f);
    }
    b.rb->setMassProps(mass, inertia);
    // Brings the world-space inertia up to date, so a torque impulse given before the next step
    // uses the new values.
    b.rb->updateInertiaTensor();
    b.rb->activate(true);
    if (wasInWorld) {
        world_->addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        castIndex_.put(b.cast, *b.rb);
    }
}

// A sleeping body has not moved, so its transform is left alone. The stamp is read after the
// write, which keeps placeBodyIfMoved from taking this move for a teleport.
void PhysicsScene::writeBack(BodyBinding& b) {
    if (!b.rb->isActive()) return;
    const btTransform& pose = b.rb->getWorldTransform();
    Transform& t = b.object->transform();
    t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
    b.stamp = t.changeStamp();
    // Bullet boxed the body before it moved; rays want where it is now.
    btVector3 lo, hi;
    b.rb->getCollisionShape()->getAabb(pose, lo, hi);
    castIndex_.put(b.cast, *b.rb, lo, hi);
}

// Shortens the spin but keeps its axis: with a limit of 7, a spin of (0, 14, 0) becomes (0, 7, 0).
// A negative or NaN limit means no clamping.
void PhysicsScene::clampSpin(BodyBinding& b) {
    float most = b.applied.maxAngularVelocity;
    if (!(most >= 0.0f)) return;
    btVector3 w = b.rb->getAngularVelocity();
    btScalar length = w.length();
    if (length > most) b.rb->setAngularVelocity(w * (most / length));
}

// ---- state and forces --------------------------------------------------------

glm::vec3 PhysicsScene::velocity(const BodyBinding& b) const {
    return b.simulated() ? toGlm(b.rb->getLinearVelocity()) : b.velocity;
}

// A velocity stored here reaches Bullet in setUpBody.
void PhysicsScene::setVelocity(BodyBinding& b, glm::vec3 v) {
    if (!b.simulated()) {
        b.velocity = v;
        return;
    }
    b.rb->setLinearVelocity(toBt(v));
    b.rb->activate(true);
}

glm::vec3 PhysicsScene::angularVelocity(const BodyBinding& b) const {
    return b.simulated() ? toGlm(b.rb->getAngularVelocity()) : b.angularVelocity;
}

void PhysicsScene::setAngularVelocity(BodyBinding& b, glm::vec3 w) {
    if (!b.simulated()) {
        b.angularVelocity = w;
        return;
    }
    b.rb->setAngularVelocity(toBt(w));
    clampSpin(b);
    b.rb->activate(true);
}

// Reads isKinematic from the component, not from b.applied, so a change counts at once. While not
// simulated, each mode is reduced to a stored force or velocity: at mass 2, an impulse of 6 adds 3
// to the velocity and an acceleration of 3 adds 6 to the force.
void PhysicsScene::addForce(BodyBinding& b, glm::vec3 force, ForceMode mode) {
    if (b.body->isKinematic) return;
    float mass = std::max(b.body->mass, kMinMass);
    if (!b.simulated()) {
        switch (mode) {
            case ForceMode::Force:
                b.force += force;
                break;
            case ForceMode::Acceleration:
                b.force += force * mass;
                break;
            case ForceMode::Impulse:
                b.velocity += force / mass;
                break;
            case ForceMode::VelocityChange:
                b.velocity += force;
                break;
        }
        return;
    }
    btRigidBody& rb = *b.rb;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again
            // in the step, so the mass cancels.
            rb.applyCentralForce(toBt(force) / rb.getInvMass());
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + toBt(force));
            break;
    }
    rb.activate(true);
}

void PhysicsScene::addForceAtPosition(BodyBinding& b, glm::vec3 force, glm::vec3 position, ForceMode mode) {
    if (b.body->isKinematic) return;
    if (!b.simulated()) {
        addForce(b, force, mode);
        return;
    }
    btRigidBody& rb = *b.rb;
    // In world axes from the centre of mass, which is the object's origin; a zero arm gives a pure
    // push without turning.
    btVector3 arm = toBt(position) - rb.getCenterOfMassPosition();
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            rb.applyForce(f / rb.getInvMass(), arm);
            break;
        case ForceMode::Impulse:
            rb.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            rb.applyImpulse(f / rb.getInvMass(), arm);
            break;
    }
    // An impulse off the centre changes the spin at once, so the limit is applied here too.
    clampSpin(b);
    rb.activate(true);
}

void PhysicsScene::addTorque(BodyBinding& b, glm::vec3 torque, ForceMode mode) {
    if (b.body->isKinematic) return;
    if (!b.simulated()) {
        switch (mode) {
            case ForceMode::Force:
                b.torque += torque;
                break;
            case ForceMode::Acceleration:
                b.angularAcceleration += torque;
                break;
            case ForceMode::Impulse:
                b.torqueImpulse += torque;
                break;
            case ForceMode::VelocityChange:
                b.angularVelocity += torque;
                break;
        }
        return;
    }
    btRigidBody& rb = *b.rb;
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Turning this into a torque would take the inertia tensor instead of a single mass,
            // so it is summed in the binding whether or not the body is simulated.
            b.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + toBt(torque));
            break;
    }
    clampSpin(b);
    rb.activate(true);
}

bool PhysicsScene::isSleeping(const BodyBinding& b) const {
    // A disabled or kinematic body is not simulated and so never counts as asleep.
    return b.simulated() && !b.rb->isActive();
}

void PhysicsScene::wakeUp(BodyBinding& b) {
    if (b.simulated()) b.rb->activate(true);
}

}  // namespace engine::detail
