#pragma once
// DeerPose: turns the deer's joints, late in every frame, to the pose its
// state animator's "Response" asks for: grazing, a walk or run whose legs
// swing with the distance actually covered, the hit flinch, the death fall.
// Once dead it stays down, whatever the value says afterwards.

#include "content/deer/deer_gait.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class NavMeshAgent;
class StateAnimator;
}  // namespace engine

namespace content {

class DeerPose : public engine::Component {
    DH_COMPONENT(DeerPose)
public:
    engine::Ref<engine::SceneObject> model;
    engine::Ref<engine::SceneObject> body;
    engine::Ref<engine::SceneObject> neck;
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::SceneObject> tail;
    std::vector<engine::Ref<engine::SceneObject>> hips;   // front left, front right, hind left, hind right
    std::vector<engine::Ref<engine::SceneObject>> knees;  // in the same order
    float idleOffset = 0.0f;                              // seconds into the grazing round this deer starts at

    // Read back by tests and tools.
    DeerMotion motion() const { return motion_; }
    float gaitPhase() const { return phase_; }
    float speed() const { return speed_; }
    const DeerPoseAngles& angles() const { return pose_; }

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<DeerPose>& d);

private:
    DeerPoseAngles target() const;
    void apply();
    int framesApart();
    // How often this deer is moved and posed from the next frame on.
    void planDetail();

    engine::Ref<engine::StateAnimator> animator_;
    engine::Ref<engine::NavMeshAgent> agent_;
    int apart_ = 1;  // frames between poses (and moves), as planned for this frame
    // The camera's field of view last seen, and what follows from it.
    float viewFov_ = -1.0f;
    float zoom_ = 1.0f;
    float viewConeSq_ = 1.0f;
    glm::vec3 lastPosition_{0.0f};
    glm::vec3 bodyRest_{0.0f};
    DeerPoseAngles pose_;
    DeerMotion motion_ = DeerMotion::Idle;
    float phase_ = 0.0f;
    float speed_ = 0.0f;
    float clock_ = 0.0f;
    float sinceChange_ = 0.0f;
    bool dead_ = false;
    // What apply() last wrote to each joint: model lift and roll, body lift,
    // pitch and roll, neck, head, tail, then hips and knees.
    std::array<float, 8 + 2 * kLegCount> applied_{};
    bool written_ = false;
    float pending_ = 0.0f;  // frame time not yet posed (a far deer skips frames)
    std::int64_t stagger_ = 0;
};

}  // namespace content
