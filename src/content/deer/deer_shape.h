#pragma once
// The deer's proportions in metres (a white-tail: shoulder about 1 m, body
// 1.6 m long, facing +Z with its hooves at y = 0) and where its joints sit,
// each relative to its parent joint. The meshes are built around these joints
// and the pose driver turns them from the rest angles below.

#include <glm/vec3.hpp>

namespace content::deer_shape {

inline constexpr glm::vec3 kBody{0.0f, 1.0f, 0.0f};  // in the model
inline constexpr float kTorsoRadius = 0.3f;
inline constexpr float kTorsoLength = 1.55f;

inline constexpr glm::vec3 kNeck{0.0f, 0.12f, 0.6f};  // in the body
inline constexpr float kNeckLength = 0.68f;
inline constexpr float kNeckRestPitch = 35.0f;  // leaning forward

inline constexpr glm::vec3 kHead{0.0f, kNeckLength, 0.0f};  // in the neck
inline constexpr float kHeadRestPitch = -kNeckRestPitch;    // level with the ground
inline constexpr glm::vec3 kHeadHitCentre{0.0f, 0.0f, 0.1f};
inline constexpr float kHeadHitRadius = 0.2f;
inline constexpr glm::vec3 kAntlers{0.0f, 0.1f, -0.02f};  // in the head

inline constexpr glm::vec3 kTail{0.0f, 0.16f, -0.74f};  // in the body
inline constexpr float kTailRestPitch = -135.0f;        // hanging back and down

// In the body: front left, front right, hind left, hind right.
inline constexpr glm::vec3 kHips[4] = {
    {-0.17f, -0.05f, 0.52f}, {0.17f, -0.05f, 0.52f}, {-0.16f, -0.05f, -0.5f}, {0.16f, -0.05f, -0.5f}};
inline constexpr float kUpperLegLength = 0.46f;
inline constexpr glm::vec3 kKnee{0.0f, -kUpperLegLength, 0.0f};  // in the hip
inline constexpr float kLowerLegLength = 0.49f;                  // knee to the sole of the hoof

// The root's body collider: the torso and legs, leaving the head outside.
inline constexpr glm::vec3 kBodyBoxCentre{0.0f, 0.72f, 0.0f};
inline constexpr glm::vec3 kBodyBoxSize{0.55f, 1.4f, 1.75f};

}  // namespace content::deer_shape
