#pragma once
// Collider: the base of every shape the physics world casts against, stacks
// bodies on and watches for trigger entries.
//
// A collider belongs to its object's layer and follows its object wherever
// code, a rigid body or a navigation agent moves it. The physics world picks
// up moves and layer changes before its next cast; changes to the shape
// fields at the start of the next frame or physics step. Disabling a
// collider, or deactivating its object, takes it out of casts and contacts
// at once.
//
// Solid colliders on the same object as a dynamic RigidBody move with that
// body. Colliders on its children follow their own transforms and never touch
// the body they belong to.

#include "engine/core/component.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class RigidBody;
struct Heightfield;

namespace detail {
struct ColliderBinding;
class PhysicsScene;
}  // namespace detail

enum class ColliderType { Box, Sphere, Capsule, Terrain };

// What a collider looks like in its object's local space, before the
// object's scale: what the physics world builds from, and what a debug
// view draws.
struct ColliderShape {
    ColliderType type = ColliderType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};                      // box edges; terrain extent (x, height range, z)
    float radius = 0.5f;                       // sphere, capsule
    float height = 2.0f;                       // capsule, end to end with its caps
    int direction = 1;                         // capsule axis: 0 x, 1 y, 2 z
    const Heightfield* heightfield = nullptr;  // terrain
    bool isTrigger = false;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
public:
    // Offset of the shape from its object's origin, in the object's local space.
    glm::vec3 center{0.0f};
    // A trigger never blocks anything; it reports colliders entering it, and
    // casts hit it unless they are told not to.
    bool isTrigger = false;

    Collider() = default;
    Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {}
    ~Collider() override;

    virtual ColliderType type() const = 0;
    virtual ColliderShape shape() const = 0;
    // shape() == s, field by field and by bits (a NaN equals itself), read
    // without building a whole shape: the physics world asks every collider
    // before each frame and step.
    virtual bool shapeIs(const ColliderShape& s) const;

    // The enabled rigid body on this object or its nearest parent that has one.
    RigidBody* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(Describe<Collider>& d);

protected:
    ColliderShape baseShape(ColliderType type) const;
    // For shape changes made through a method: they take effect at once.
    void shapeChanged();

private:
    friend class detail::PhysicsScene;
    detail::ColliderBinding* binding_ = nullptr;
};

}  // namespace engine
