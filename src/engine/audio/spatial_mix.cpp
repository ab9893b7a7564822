/*
 * Turns a source's settings and an optional listener pose into the channel gains, pitch and loop
 * flag of a voice. voiceParams works out one overall gain and one pan position, blends the 3D
 * values into both, and then lets panGains split the result over the channels.
 */
#include "engine/audio/spatial_mix.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void panGains(float pan, float& left, float& right) {
    float p = std::clamp(pan, -1.0f, 1.0f);
    constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
    left = p > 0.0f ? std::cos(p * kQuarter) : 1.0f;
    right = p < 0.0f ? std::cos(-p * kQuarter) : 1.0f;
}

float distanceGain(float distance, float minDistance, float maxDistance) {
    // The floor keeps the divisor above zero even when distance and minDistance are both 0.
    float near = std::max(minDistance, 1e-3f);
    float far = std::max(maxDistance, near);
    float d = std::clamp(distance, near, far);
    return near / d;
}

VoiceParams voiceParams(const VoiceSettings& s, const ListenerPose* listener) {
    float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * std::max(s.volumeScale, 0.0f);
    float pan = std::clamp(s.panStereo, -1.0f, 1.0f);
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && listener) {
        glm::vec3 offset = s.position - listener->position;
        float distance = glm::length(offset);
        float spatialPan = distance > 1e-4f ? glm::dot(offset / distance, listener->right) : 0.0f;
        float rolloff = distanceGain(distance, s.minDistance, s.maxDistance);
        // With minDistance 1, distance 4 and blend 0.5, rolloff is 0.25 and the gain is multiplied
        // by 0.625.
        gain *= 1.0f + (rolloff - 1.0f) * blend;
        pan += (spatialPan - pan) * blend;
    }
    VoiceParams p;
    panGains(pan, p.gainLeft, p.gainRight);
    p.gainLeft *= gain;
    p.gainRight *= gain;
    p.pitch = std::isfinite(s.pitch) ? std::max(s.pitch, 0.0f) : 0.0f;
    p.loop = s.loop;
    return p;
}

}  // namespace engine
