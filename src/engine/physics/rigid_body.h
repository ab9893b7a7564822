#pragma once
// RigidBody: puts its object under the simulation. A dynamic body moves with
// gravity, forces and contacts and writes its pose back to its transform after
// each step; moving the transform from code teleports it. A kinematic body is
// moved only by code; its colliders push dynamic bodies and enter triggers.
//
// The settings below are picked up at the start of the next frame or step
// (casts do not depend on them); enabling a body, before the next cast too.
// Velocities and forces act at once.

#include "engine/core/component.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace engine {

namespace detail {
struct BodyBinding;
class PhysicsScene;
}  // namespace detail

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared over the next step, whatever the mass
};

class RigidBody final : public Component {
    DH_COMPONENT(RigidBody)
public:
    float mass = 1.0f;
    float drag = 0.0f;  // linear, per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    float maxAngularVelocity = 7.0f;  // radians per second

    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(glm::vec3 w);

    // Forces do nothing to a kinematic body.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Also turns the body when the position is off its centre (its object's origin).
    void addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches or pushes it.
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(Describe<RigidBody>& d);

private:
    friend class detail::PhysicsScene;
    detail::BodyBinding& binding();
    detail::BodyBinding* binding_ = nullptr;
};

}  // namespace engine
