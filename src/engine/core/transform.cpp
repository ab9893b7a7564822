#include "engine/core/transform.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;

// By bits, so what is stored is always exactly what was last written (a -0
// kept where +0 was written would show in Euler angles).
template <typename T>
bool sameBits(const T& a, const T& b) {
    static_assert(sizeof(T) == sizeof(float) * T::length());
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// glm::normalize, without its square root and division for a rotation that
// is a unit already (what poses write): there they would give back q itself.
glm::quat unit(glm::quat q) {
    return glm::dot(q, q) == 1.0f ? q : glm::normalize(q);
}
}  // namespace

// Stamps come from one sequence for every transform of the world (its edit
// count): a sum of per-transform counters could come out equal after a
// reparenting, and a moved object would look unchanged.
void Transform::markDirty() {
    stamp_ = ++owner_->world_->sceneEdits_;
    if (watch_) watch_->placementChanged(*this);
    if (worldDirty_) return;
    worldDirty_ = true;
    for (SceneObject* child : owner_->children_) child->transform_.invalidate();
}

// A clean cache needs a clean parent, so below a dirty transform everything
// is dirty already and the walk can stop there. The watches below it were
// told when their caches went dirty and have not read them since.
void Transform::invalidate() {
    if (worldDirty_) return;
    worldDirty_ = true;
    if (watch_) watch_->placementChanged(*this);
    for (SceneObject* child : owner_->children_) child->transform_.invalidate();
}

// Translation * rotation * scale and the parent's product, written out for
// matrices whose last row is (0, 0, 0, 1): the same sums in the same order as
// the general products, without the terms that are always zero.
void Transform::updateWorld() const {
    if (!worldDirty_) return;
    glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::vec3 axes[3] = {r[0] * localScale_.x, r[1] * localScale_.y, r[2] * localScale_.z};
    if (const Transform* p = parent()) {
        const glm::mat4& m = p->localToWorld();
        for (int i = 0; i < 3; ++i) localToWorld_[i] = m[0] * axes[i].x + m[1] * axes[i].y + m[2] * axes[i].z;
        localToWorld_[3] = m[0] * localPosition_.x + m[1] * localPosition_.y + m[2] * localPosition_.z + m[3];
    } else {
        for (int i = 0; i < 3; ++i) localToWorld_[i] = glm::vec4(axes[i], 0.0f);
        localToWorld_[3] = glm::vec4(localPosition_, 1.0f);
    }
    worldDirty_ = false;
}

std::uint64_t Transform::changeStamp() const {
    std::uint64_t latest = stamp_;
    for (const Transform* p = parent(); p; p = p->parent()) latest = std::max(latest, p->stamp_);
    return latest;
}

// Writing what is already there changes nothing: no stamp, no watch, no
// subtree to re-place (poses and followers write every frame, often the same).
void Transform::setLocalPosition(glm::vec3 p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(glm::quat r) {
    r = unit(r);
    if (sameBits(r, localRotation_)) return;
    localRotation_ = r;
    markDirty();
}
void Transform::setLocalScale(glm::vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    markDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(eulerToQuat(degrees));
}

const glm::mat4& Transform::localToWorld() const {
    updateWorld();
    return localToWorld_;
}
glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
    // At the root the world position is the local one: no matrix to build.
    if (!owner_->parent_) return localPosition_;
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent()) r = p->localRotation_ * r;
    return r;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::setPosition(glm::vec3 p) {
    if (const Transform* parentT = parent()) {
        setLocalPosition(parentT->inverseTransformPoint(p));
    } else {
        setLocalPosition(p);
    }
}

void Transform::setRotation(glm::quat r) {
    if (const Transform* parentT = parent()) {
        setLocalRotation(glm::inverse(parentT->rotation()) * r);
    } else {
        setLocalRotation(r);
    }
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}
void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(eulerToQuat(degrees));
}
// One change, told once, for what a mover does every step.
void Transform::setPositionAndRotation(glm::vec3 p, glm::quat r) {
    if (const Transform* parentT = parent()) {
        localPosition_ = parentT->inverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parentT->rotation()) * r);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(r);
    }
    markDirty();
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::transformDirection(glm::vec3 d) const {
    return rotation() * d;
}
glm::vec3 Transform::inverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::translate(glm::vec3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    setPosition(position() + delta);
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat q = eulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < kEpsilon) return;
    setRotation(lookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    SceneObject* parentObject = newParent ? &newParent->object() : nullptr;
    if (parentObject == owner_->parent_) return;
    // A parent may not become its own descendant.
    for (SceneObject* p = parentObject; p; p = p->parent_)
        if (p == owner_) return;

    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    if (SceneObject* old = owner_->parent_) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    }
    owner_->parent_ = parentObject;
    if (parentObject) parentObject->children_.push_back(owner_);
    owner_->world_->findsChanged();

    if (keepWorld) {
        if (newParent) {
            localPosition_ = newParent->inverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
            glm::vec3 ps = newParent->lossyScale();
            localScale_ = {std::abs(ps.x) > kEpsilon ? worldScale.x / ps.x : worldScale.x,
                           std::abs(ps.y) > kEpsilon ? worldScale.y / ps.y : worldScale.y,
                           std::abs(ps.z) > kEpsilon ? worldScale.z / ps.z : worldScale.z};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    markDirty();
    owner_->world().activationChanged(*owner_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

std::size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform* Transform::child(std::size_t index) const {
    return index < owner_->children_.size() ? &owner_->children_[index]->transform_ : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* found = owner_->findChild(path);
    return found ? &found->transform_ : nullptr;
}

void Transform::detachChildren() {
    while (!owner_->children_.empty()) owner_->children_.back()->transform_.setParent(nullptr, true);
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

glm::quat eulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 quatToEuler(glm::quat q) {
    // Inverse of eulerToQuat (Y * X * Z); angles wrapped to 0..360.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        if (w >= 359.9999f) w = 0.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    float lengthSquared = glm::dot(forward, forward);
    if (lengthSquared < kEpsilon) return glm::quat(1, 0, 0, 0);
    if (forward.y == 0.0f && up == glm::vec3(0, 1, 0)) {
        // A level heading, what walkers face every step: a turn about Y by
        // the angle a with forward = (sin a, 0, cos a). The half-angle terms
        // from the cosine, on the same side (w or y the larger, w on a tie)
        // as the general basis-to-quaternion path below.
        float inverseLength = 1.0f / std::sqrt(lengthSquared);
        float s = forward.x * inverseLength, c = forward.z * inverseLength;
        // Arithmetic, not branches: headings face every way (1 * a + 0 * b is exactly a).
        float wLarger = c >= 0.0f ? 1.0f : 0.0f, yLarger = 1.0f - wLarger;
        float larger = 0.5f * std::sqrt(2.0f + 2.0f * std::abs(c));
        float smaller = s * 0.5f / larger;
        return glm::normalize(
            glm::quat(wLarger * larger + yLarger * smaller, 0.0f, wLarger * smaller + yLarger * larger, 0.0f));
    }
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < kEpsilon) {
        // Looking straight up or down: any right axis will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::dot(r, r) < kEpsilon) r = glm::vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    glm::vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDistanceDelta || dist < kEpsilon) return target;
    return current + d / dist * maxDistanceDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

float angleBetween(glm::quat a, glm::quat b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta) {
    float angle = angleBetween(from, to);
    if (angle < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
