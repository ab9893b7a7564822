#include "content/deer/deer_gait.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Leg order: front left, front right, hind left, hind right.
// A walk sets the feet down one after another, hind before front on each side;
// a run pairs the front legs and the hind legs half a stride apart.
constexpr std::array<float, kLegCount> kWalkOffsets = {0.25f, 0.75f, 0.0f, 0.5f};
constexpr std::array<float, kLegCount> kRunOffsets = {0.0f, 0.1f, 0.5f, 0.6f};

void swingLegs(DeerPoseAngles& pose, const std::array<float, kLegCount>& offsets, float phase, float swing,
               float bend) {
    for (int leg = 0; leg < kLegCount; ++leg) {
        const float a = kTau * (phase + offsets[static_cast<std::size_t>(leg)]);
        pose.hip[static_cast<std::size_t>(leg)] = swing * std::sin(a);
        // Folded while the foot travels forward, straight while it carries the weight.
        pose.knee[static_cast<std::size_t>(leg)] = bend * std::max(0.0f, std::cos(a));
    }
}
}  // namespace

DeerMotion motionForResponse(int response) {
    switch (response) {
        case 2:
            return DeerMotion::Walk;
        case 3:
            return DeerMotion::Run;
        case 4:
            return DeerMotion::Hit;
        case 6:
            return DeerMotion::Dead;
        default:
            return DeerMotion::Idle;
    }
}

DeerPoseAngles idlePose(float seconds) {
    // Nine-second rounds: about six grazing with the muzzle in the grass, then
    // head up looking about.
    constexpr float kRound = 9.0f;
    const float t = std::fmod(std::max(seconds, 0.0f), kRound);
    const float graze = smoothstep(0.0f, 0.8f, t) * (1.0f - smoothstep(5.6f, 6.4f, t));
    const float chew = std::sin(kTau * 2.5f * seconds);
    const float look = std::sin(kTau * 0.4f * seconds);

    DeerPoseAngles pose;
    pose.neck = 122.0f * graze - 8.0f * (1.0f - graze);
    pose.head = -25.0f * graze + 4.0f * chew * graze + 6.0f * look * (1.0f - graze);
    pose.bodyPitch = 2.0f * graze;
    pose.hip[kFrontLeft] = pose.hip[kFrontRight] = 6.0f * graze;
    pose.tail = 8.0f * std::sin(kTau * 0.6f * seconds);
    return pose;
}

DeerPoseAngles walkPose(float phase, float amount) {
    DeerPoseAngles pose;
    swingLegs(pose, kWalkOffsets, phase, 22.0f * amount, 35.0f * amount);
    const float step = std::sin(2.0f * kTau * phase);
    pose.bodyLift = 0.015f * step * amount;
    pose.bodyRoll = 1.5f * std::sin(kTau * phase) * amount;
    pose.neck = 8.0f + 4.0f * step * amount;
    pose.head = -4.0f;
    return pose;
}

DeerPoseAngles runPose(float phase, float amount) {
    DeerPoseAngles pose;
    swingLegs(pose, kRunOffsets, phase, 50.0f * amount, 65.0f * amount);
    const float bound = std::sin(kTau * phase);
    pose.bodyPitch = 7.0f * bound * amount;
    pose.bodyLift = 0.07f * std::abs(bound) * amount;
    pose.neck = 25.0f * amount - 8.0f * bound * amount;
    pose.head = -12.0f * amount;
    pose.tail = -55.0f;
    return pose;
}

DeerPoseAngles hitPose(float sinceHit) {
    const float s = std::max(sinceHit, 0.0f);
    const float jolt = std::exp(-8.0f * s);
    // It shies up at the front: the body lifts so the hind hooves stay on the
    // ground while the front legs fold, the head goes up, the tail flags.
    DeerPoseAngles pose;
    pose.bodyPitch = -3.0f - 6.0f * jolt;
    pose.bodyLift = 0.02f + 0.03f * jolt;
    pose.bodyRoll = 3.0f * std::sin(55.0f * s) * std::exp(-3.0f * s);
    pose.neck = -22.0f;
    pose.head = -10.0f + 10.0f * jolt * std::sin(30.0f * s);
    pose.hip = {16.0f, 16.0f, 6.0f, 6.0f};
    pose.knee = {30.0f, 30.0f, 0.0f, 0.0f};
    pose.tail = -60.0f;
    return pose;
}

DeerPoseAngles deathPose(float sinceDeath) {
    const float s = std::max(sinceDeath, 0.0f);
    // The legs give way first, then the body topples and bumps once as it lands.
    const float buckle = smoothstep(0.0f, 0.15f, s);
    const float fall = std::clamp((s - 0.15f) / (kDeathFallSeconds - 0.15f), 0.0f, 1.0f);
    const float landed = std::max(s - kDeathFallSeconds, 0.0f);
    const float bump = s > kDeathFallSeconds ? 5.0f * std::exp(-6.0f * landed) * std::sin(20.0f * landed) : 0.0f;

    DeerPoseAngles pose;
    pose.fallRoll = 90.0f * fall * fall - bump;
    pose.fallLift = 0.3f * fall;
    pose.bodyLift = -0.12f * buckle * (1.0f - fall);
    // The neck stretches out along the ground ahead of the body.
    pose.neck = 50.0f * fall;
    pose.head = -15.0f * fall;
    pose.hip = {18.0f * fall, 10.0f * fall, -14.0f * fall, -6.0f * fall};
    const float bent = 45.0f * buckle * (1.0f - fall) + 8.0f * fall;
    pose.knee = {bent, bent, bent, bent};
    return pose;
}

void blendPose(DeerPoseAngles& current, const DeerPoseAngles& target, float t) {
    auto mix = [t](float& a, float b) { a += (b - a) * t; };
    mix(current.bodyLift, target.bodyLift);
    mix(current.bodyPitch, target.bodyPitch);
    mix(current.bodyRoll, target.bodyRoll);
    mix(current.neck, target.neck);
    mix(current.head, target.head);
    mix(current.tail, target.tail);
    for (std::size_t leg = 0; leg < kLegCount; ++leg) {
        mix(current.hip[leg], target.hip[leg]);
        mix(current.knee[leg], target.knee[leg]);
    }
    mix(current.fallRoll, target.fallRoll);
    mix(current.fallLift, target.fallLift);
}

}  // namespace content
