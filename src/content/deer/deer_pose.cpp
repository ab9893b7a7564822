#include "content/deer/deer_pose.h"

#include "content/deer/deer_shape.h"
#include "engine/animation/state_animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/time/clock.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace content {

namespace {
namespace shape = deer_shape;

// Speeds at which a gait swings in full: below them the legs swing less, so a
// deer that is slowing down or held still does not paddle on the spot.
constexpr float kFullWalkSpeed = 1.0f;
constexpr float kFullRunSpeed = 3.5f;

void turn(const engine::Ref<engine::SceneObject>& joint, glm::vec3 eulerDegrees) {
    if (engine::SceneObject* o = joint.get()) o->transform().setLocalRotation(engine::eulerToQuat(eulerDegrees));
}

float settle(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}

// How fast the joints follow the pose, per second: quick enough for a gallop
// and the flinch, soft enough that changing pose never snaps.
float blendRate(DeerMotion motion) {
    switch (motion) {
        case DeerMotion::Hit:
            return 30.0f;
        case DeerMotion::Run:
            return 20.0f;
        default:
            return 12.0f;
    }
}
}  // namespace

void DeerPose::start() {
    animator_ = object().getComponent<engine::StateAnimator>();
    lastPosition_ = transform().position();
    if (engine::SceneObject* b = body.get()) bodyRest_ = b->transform().localPosition();
}

void DeerPose::lateUpdate() {
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;  // frozen: hold the pose

    const glm::vec3 position = transform().position();
    const glm::vec3 step = position - lastPosition_;
    lastPosition_ = position;
    const float moved = std::sqrt(step.x * step.x + step.z * step.z);
    speed_ += (moved / dt - speed_) * settle(8.0f, dt);

    DeerMotion next = motionForResponse(animator_ ? animator_->getInteger("Response") : 0);
    if (next == DeerMotion::Dead) dead_ = true;
    if (dead_) next = DeerMotion::Dead;
    sinceChange_ = next == motion_ ? sinceChange_ + dt : 0.0f;
    motion_ = next;
    clock_ += dt;
    const float stride = motion_ == DeerMotion::Run ? kRunStride : kWalkStride;
    phase_ = std::fmod(phase_ + moved / stride, 1.0f);

    const DeerPoseAngles wanted = target();
    blendPose(pose_, wanted, settle(blendRate(motion_), dt));
    if (motion_ == DeerMotion::Dead) {
        // The fall keeps its own timing rather than easing in late.
        pose_.fallRoll = wanted.fallRoll;
        pose_.fallLift = wanted.fallLift;
    }
    apply();
}

DeerPoseAngles DeerPose::target() const {
    switch (motion_) {
        case DeerMotion::Walk:
            return walkPose(phase_, std::clamp(speed_ / kFullWalkSpeed, 0.0f, 1.0f));
        case DeerMotion::Run:
            return runPose(phase_, std::clamp(speed_ / kFullRunSpeed, 0.0f, 1.0f));
        case DeerMotion::Hit:
            return hitPose(sinceChange_);
        case DeerMotion::Dead:
            return deathPose(sinceChange_);
        case DeerMotion::Idle:
            break;
    }
    return idlePose(clock_ + idleOffset);
}

void DeerPose::apply() const {
    if (engine::SceneObject* m = model.get()) {
        m->transform().setLocalPosition({0.0f, pose_.fallLift, 0.0f});
        m->transform().setLocalRotation(engine::eulerToQuat({0.0f, 0.0f, pose_.fallRoll}));
    }
    if (engine::SceneObject* b = body.get()) {
        b->transform().setLocalPosition(bodyRest_ + glm::vec3(0.0f, pose_.bodyLift, 0.0f));
        b->transform().setLocalRotation(engine::eulerToQuat({pose_.bodyPitch, 0.0f, pose_.bodyRoll}));
    }
    turn(neck, {shape::kNeckRestPitch + pose_.neck, 0.0f, 0.0f});
    turn(head, {shape::kHeadRestPitch + pose_.head, 0.0f, 0.0f});
    turn(tail, {shape::kTailRestPitch - pose_.tail, 0.0f, 0.0f});
    // A turn about x swings a hanging foot backwards: a hip swinging forward
    // turns the other way, a front knee folds the foot back, a hind hock forward.
    for (std::size_t leg = 0; leg < kLegCount; ++leg) {
        if (leg < hips.size()) turn(hips[leg], {-pose_.hip[leg], 0.0f, 0.0f});
        const bool front = leg == kFrontLeft || leg == kFrontRight;
        if (leg < knees.size()) turn(knees[leg], {front ? pose_.knee[leg] : -pose_.knee[leg], 0.0f, 0.0f});
    }
}

void DeerPose::describe(engine::Describe<DeerPose>& d) {
    d.field("model", &DeerPose::model);
    d.field("body", &DeerPose::body);
    d.field("neck", &DeerPose::neck);
    d.field("head", &DeerPose::head);
    d.field("tail", &DeerPose::tail);
    d.field("hips", &DeerPose::hips);
    d.field("knees", &DeerPose::knees);
    d.field("idleOffset", &DeerPose::idleOffset);
}

}  // namespace content
