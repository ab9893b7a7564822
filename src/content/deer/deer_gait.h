#pragma once
// The deer's poses as joint angles, worked out from time and stride phase
// alone: grazing, the walk and run gaits, the hit flinch and the death fall.
// Angles are degrees away from the rest pose the model is built in.

#include <array>

namespace content {

enum class DeerMotion { Idle, Walk, Run, Hit, Dead };

// The state animator's "Response": 1 idle, 2 walk, 3 run, 4 hit, 6 dead;
// anything else (the animator's default 0) stands idle.
DeerMotion motionForResponse(int response);

enum DeerLeg { kFrontLeft, kFrontRight, kHindLeft, kHindRight, kLegCount };

struct DeerPoseAngles {
    float bodyLift = 0.0f;   // metres, up
    float bodyPitch = 0.0f;  // nose down
    float bodyRoll = 0.0f;
    float neck = 0.0f;                    // forward and down
    float head = 0.0f;                    // nose down
    float tail = 0.0f;                    // down; negative raises the white flag
    std::array<float, kLegCount> hip{};   // foot forward
    std::array<float, kLegCount> knee{};  // bent
    float fallRoll = 0.0f;                // the whole deer onto its side
    float fallLift = 0.0f;                // metres, keeps the fallen body on the ground
};

// `seconds` runs on; each deer starts at its own offset so a herd does not graze in step.
DeerPoseAngles idlePose(float seconds);
// `phase` counts strides (0 to 1 is one full cycle); `amount` 0 stands still, 1 full swing.
DeerPoseAngles walkPose(float phase, float amount);
DeerPoseAngles runPose(float phase, float amount);
DeerPoseAngles hitPose(float sinceHit);
DeerPoseAngles deathPose(float sinceDeath);

// Moves `current` towards `target` by the fraction `t` (0 to 1).
void blendPose(DeerPoseAngles& current, const DeerPoseAngles& target, float t);

inline constexpr float kWalkStride = 1.2f;  // metres per gait cycle
inline constexpr float kRunStride = 3.2f;
inline constexpr float kDeathFallSeconds = 0.7f;

}  // namespace content
