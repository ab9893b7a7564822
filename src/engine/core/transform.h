#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// its parent. Axes: +X right, +Y up, +Z forward; a positive turn about Y turns
// to the right, a positive turn about X tilts the nose down.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

class SceneObject;

enum class Space { Self, World };
class Transform;

// Told when a watched transform's world placement may have changed (its own
// move, or a parent's) and when its object's layer changes, so a cache of
// placements (the physics scene) follows only what moved. A parent's move
// reaches the watch only if the transform's world placement was read since
// the watch was last told: a watch reads it (localToWorld) as it handles a
// change.
class TransformWatch {
public:
    virtual void placementChanged(Transform& transform) = 0;
    virtual void layerChanged(Transform& transform) = 0;

protected:
    ~TransformWatch() = default;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);
    // Euler angles in degrees, applied Z, then X, then Y.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 p, glm::quat r);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 transformDirection(glm::vec3 d) const;
    glm::vec3 inverseTransformDirection(glm::vec3 d) const;

    void translate(glm::vec3 delta, Space space = Space::Self);
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    // Hierarchy. With keepWorld the object stays where it is in the world.
    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    std::size_t childCount() const;
    Transform* child(std::size_t index) const;
    // A child by relative path ("Arms/Gun"), active or not.
    Transform* find(std::string_view path) const;
    void detachChildren();
    bool isChildOf(const Transform& other) const;

    // Grows whenever the world placement may have changed (own or a parent's).
    std::uint64_t changeStamp() const;
    // At most one watch per transform (the physics scene keeps them); null to stop.
    void setWatch(TransformWatch* watch) { watch_ = watch; }
    TransformWatch* watch() const { return watch_; }

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void invalidate();
    void updateWorld() const;

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t stamp_ = 0;
    TransformWatch* watch_ = nullptr;
};

// Free helpers of the engine's vector maths.
glm::quat eulerToQuat(glm::vec3 degrees);
glm::vec3 quatToEuler(glm::quat q);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
float moveTowards(float current, float target, float maxDelta);
glm::quat slerp(glm::quat a, glm::quat b, float t);  // t clamped to 0..1
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta);
float angleBetween(glm::quat a, glm::quat b);  // degrees

}  // namespace engine
