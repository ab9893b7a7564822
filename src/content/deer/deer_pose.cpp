#include "content/deer/deer_pose.h"

#include "content/deer/deer_shape.h"
#include "engine/animation/state_animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"

#include <glm/geometric.hpp>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace content {

namespace {
namespace shape = deer_shape;

// Speeds at which a gait swings in full: below them the legs swing less, so a
// deer that is slowing down or held still does not paddle on the spot.
constexpr float kFullWalkSpeed = 1.0f;
constexpr float kFullRunSpeed = 3.5f;

// Seen through the usual 60-degree view, a deer is posed every frame up to
// this far, every second frame up to the next, every third beyond.
constexpr float kFullDetail = 80.0f;
constexpr float kFarthestDetail = 160.0f;
constexpr float kTanHalfView = 0.57735027f;  // tan 30 degrees
// A deer outside the camera's view and farther than this is moved and posed
// every fourth frame: nobody sees it, and a turn of the head brings it back
// to full detail the next frame. The view is taken as wide as the widest
// phone screen, and a little wider for the deer's own size.
constexpr float kAlwaysNear = 10.0f;
constexpr int kUnseenApart = 4;
constexpr float kWidestAspect = 2.3f;
constexpr float kViewMargin = 1.25f;

// Every joint but the body turns about one axis: one sine and cosine, not the
// three a general Euler turn costs. A joint whose angle did not change is not
// written at all, so nothing below it (parts, the head's hit box) is re-placed.
glm::quat aboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}
glm::quat aboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

void turn(const engine::Ref<engine::SceneObject>& joint, float pitch, float& written) {
    if (pitch == written) return;
    written = pitch;
    if (engine::SceneObject* o = joint.get()) o->transform().setLocalRotation(aboutX(pitch));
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
    agent_ = object().getComponent<engine::NavMeshAgent>();
    apart_ = 1;
    written_ = false;  // a copy's joints are its own: write them whole once
    pending_ = 0.0f;
    lastPosition_ = transform().position();
    // Where it starts decides its turn among far deer: the same every run.
    const float spot = std::fmod(std::abs(std::floor(lastPosition_.x + lastPosition_.z)), 60.0f);
    stagger_ = std::isfinite(spot) ? static_cast<std::int64_t>(spot) : 0;
    if (engine::SceneObject* b = body.get()) bodyRest_ = b->transform().localPosition();
}

// How many frames apart a deer is moved and posed. The distance is scaled by
// the camera's field of view, so a deer seen through the scope counts as near
// as it looks.
int DeerPose::framesApart() {
    engine::Camera* camera = engine::mainCamera(world());
    if (!camera) return 1;
    if (camera->fieldOfView != viewFov_) {
        viewFov_ = camera->fieldOfView;
        const float tanHalf = std::tan(glm::radians(std::clamp(viewFov_, 1.0f, 179.0f)) * 0.5f);
        zoom_ = tanHalf / kTanHalfView;
        const float cone = tanHalf * kWidestAspect * kViewMargin;
        viewConeSq_ = cone * cone;
    }
    // Straight from the camera's world matrix: no rotation worked out of it.
    const glm::mat4& eye = camera->transform().localToWorld();
    const glm::vec3 to = transform().position() - glm::vec3(eye[3]);
    const float dSq = glm::dot(to, to);
    if (dSq > kAlwaysNear * kAlwaysNear) {
        // Outside the cone around the view direction: off the screen.
        const glm::vec3 forward = glm::vec3(eye[2]);
        const float ahead = glm::dot(to, forward) / std::max(glm::length(forward), 1.0e-6f);
        if (ahead <= 0.0f || dSq - ahead * ahead > viewConeSq_ * ahead * ahead) return kUnseenApart;
    }
    const float seen = std::sqrt(dSq) * zoom_;
    return seen > kFarthestDetail ? 3 : seen > kFullDetail ? 2 : 1;
}

void DeerPose::planDetail() {
    const int next = framesApart();
    if (next == apart_) return;
    apart_ = next;
    // The deer's walk is stepped on the same frames as its pose, so its legs
    // swing with the distance each step covers.
    if (engine::NavMeshAgent* agent = agent_.get()) {
        agent->stepEvery = next;
        agent->stepPhase = static_cast<int>(stagger_);
    }
}

void DeerPose::lateUpdate() {
    const float frame = time().deltaTime;
    if (frame <= 0.0f) return;  // frozen: hold the pose
    pending_ += frame;

    DeerMotion next = motionForResponse(animator_ ? animator_->getInteger("Response") : 0);
    if (next == DeerMotion::Dead) dead_ = true;
    if (dead_) next = DeerMotion::Dead;
    // A change of pose, a flinch and a fall are always shown at once; a far
    // deer's gait is stepped a few frames at a time, staggered over the herd.
    const bool steady =
        next == motion_ && (next == DeerMotion::Idle || next == DeerMotion::Walk || next == DeerMotion::Run);
    const int apart = apart_;  // as the walk was stepped this frame
    planDetail();
    if (steady && apart > 1 && (time().frameCount + stagger_) % apart != 0) return;
    const float dt = pending_;
    pending_ = 0.0f;

    const glm::vec3 position = transform().position();
    const glm::vec3 step = position - lastPosition_;
    lastPosition_ = position;
    const float moved = std::sqrt(step.x * step.x + step.z * step.z);
    speed_ += (moved / dt - speed_) * settle(8.0f, dt);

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

void DeerPose::apply() {
    // The first pose is written whole; later ones only where they changed.
    if (!written_) {
        written_ = true;
        applied_.fill(std::numeric_limits<float>::quiet_NaN());
    }
    float* last = applied_.data();
    if (engine::SceneObject* m = model.get()) {
        if (pose_.fallLift != last[0]) m->transform().setLocalPosition({0.0f, pose_.fallLift, 0.0f});
        if (pose_.fallRoll != last[1]) m->transform().setLocalRotation(aboutZ(pose_.fallRoll));
    }
    last[0] = pose_.fallLift;
    last[1] = pose_.fallRoll;
    if (engine::SceneObject* b = body.get()) {
        if (pose_.bodyLift != last[2])
            b->transform().setLocalPosition(bodyRest_ + glm::vec3(0.0f, pose_.bodyLift, 0.0f));
        if (pose_.bodyPitch != last[3] || pose_.bodyRoll != last[4])
            b->transform().setLocalRotation(aboutX(pose_.bodyPitch) * aboutZ(pose_.bodyRoll));
    }
    last[2] = pose_.bodyLift;
    last[3] = pose_.bodyPitch;
    last[4] = pose_.bodyRoll;
    turn(neck, shape::kNeckRestPitch + pose_.neck, last[5]);
    turn(head, shape::kHeadRestPitch + pose_.head, last[6]);
    turn(tail, shape::kTailRestPitch - pose_.tail, last[7]);
    // A turn about x swings a hanging foot backwards: a hip swinging forward
    // turns the other way, a front knee folds the foot back, a hind hock forward.
    for (std::size_t leg = 0; leg < kLegCount; ++leg) {
        if (leg < hips.size()) turn(hips[leg], -pose_.hip[leg], last[8 + leg]);
        const bool front = leg == kFrontLeft || leg == kFrontRight;
        if (leg < knees.size()) turn(knees[leg], front ? pose_.knee[leg] : -pose_.knee[leg], last[8 + kLegCount + leg]);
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
