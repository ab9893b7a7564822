#pragma once
// How a source's settings and its place relative to the listener become the
// two channel gains of its voice.
//
// Pan law: the centre keeps full level in both channels; turning towards one
// side lowers the other channel along a quarter cosine, so at pan 1 only the
// right channel sounds. The 3D part is a rolloff of minDistance / distance
// (full level inside minDistance, held at its value from maxDistance on) and
// a pan from the listener's right vector; spatialBlend mixes the 2D and 3D
// results.

#include "engine/audio/mix_command.h"

#include <glm/vec3.hpp>

namespace engine {

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

struct VoiceSettings {
    float volume = 1.0f;  // clamped to 0..1
    float volumeScale = 1.0f;
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    glm::vec3 position{0.0f};
};

void panGains(float pan, float& left, float& right);
float distanceGain(float distance, float minDistance, float maxDistance);
// Without a listener every sound is heard as 2D.
VoiceParams voiceParams(const VoiceSettings& settings, const ListenerPose* listener);

}  // namespace engine
