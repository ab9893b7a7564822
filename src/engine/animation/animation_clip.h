#pragma once
// AnimationClip: a named stretch of motion. Each track moves one object,
// the animated object itself (empty path) or a descendant by relative path
// ("Arms/Gun"), through keyframed local positions and rotations.

#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What happens at the ends of a clip. Once stops and rewinds the clip when it
// runs off either end; the others keep playing (time keeps growing) and wrap
// only what is shown: Loop starts over, PingPong turns back, ClampForever
// holds the end pose.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

// Smooth passes through the keys with continuous velocity (Catmull-Rom
// tangents, at rest at the first and last key).
enum class Interpolation { Linear, Smooth };

template <typename T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

struct ClipTrack {
    std::string path;
    Interpolation interpolation = Interpolation::Smooth;
    std::vector<Keyframe<glm::vec3>> position;  // sorted by time
    std::vector<Keyframe<glm::quat>> rotation;  // sorted by time
};

class AnimationClip final : public Object {
public:
    static std::shared_ptr<AnimationClip> create(std::string name, float length, WrapMode wrapMode = WrapMode::Once);
    AnimationClip(std::string name, float length, WrapMode wrapMode);
    AnimationClip(const AnimationClip&) = delete;
    AnimationClip& operator=(const AnimationClip&) = delete;

    const std::string& name() const { return name_; }
    std::string displayName() const override { return name_; }
    float length() const { return length_; }
    // New states of this clip start with this wrap mode.
    WrapMode wrapMode() const { return wrapMode_; }

    // The track of that path, added when missing. References stay valid as tracks are added.
    ClipTrack& track(std::string_view path, Interpolation interpolation = Interpolation::Smooth);
    const std::deque<ClipTrack>& tracks() const { return tracks_; }
    // Keys go in time order whatever order they are added in.
    void addPositionKey(std::string_view path, float time, glm::vec3 localPosition);
    void addRotationKey(std::string_view path, float time, glm::quat localRotation);

private:
    std::string name_;
    float length_;
    WrapMode wrapMode_;
    std::deque<ClipTrack> tracks_;
};

// Curve values at time t (clamped to the first and last key).
glm::vec3 samplePosition(const ClipTrack& track, float t);
glm::quat sampleRotation(const ClipTrack& track, float t);

}  // namespace engine
