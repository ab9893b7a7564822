/*
 * Stores keyframe tracks by object path and samples them at a given time. Keys go in through
 * insertSorted, whose time order locate relies on for its binary search. Outside the keys a sample
 * holds the nearest end value; between them it is a linear or Hermite mix of the keys around it.
 */
#include "engine/animation/animation_clip.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::create(std::string name, float length, WrapMode wrapMode) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrapMode);
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(std::max(0.0f, length)), wrapMode_(wrapMode) {}

// The interpolation applies only when the track is made; a known path keeps its own. The reference
// lasts until another track is added, which may move the vector's contents.
ClipTrack& AnimationClip::track(std::string_view path, Interpolation interpolation) {
    for (auto& t : tracks_)
        if (t.path == path) return t;
    tracks_.push_back({std::string(path), interpolation, {}, {}});
    return tracks_.back();
}

namespace {
template <typename T>
void insertSorted(std::vector<Keyframe<T>>& keys, float time, T value) {
    // upper_bound puts a key after others of the same time, which makes a jump: the curve runs up
    // to the earlier one and goes on from the later.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
    keys.insert(at, Keyframe<T>{time, value});
}

// Index of the key that starts the segment holding t, and the fraction into it;
// false when t lies outside the keys (the caller holds the end value).
template <typename T>
bool locate(const std::vector<Keyframe<T>>& keys, float t, std::size_t& i, float& s) {
    // Strictly inside the keys a next key exists, so i + 1 is valid. With keys at 0, 0.5 and 2, t
    // = 0.8 gives i = 1 and s = 0.3 / 1.5 = 0.2.
    if (keys.size() < 2 || t <= keys.front().time || t >= keys.back().time) return false;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<T>& k) { return x < k.time; });
    i = static_cast<std::size_t>(next - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    s = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
    return true;
}

// Needs at least one key; the samplers return early on an empty track.
template <typename T>
const T& endValue(const std::vector<Keyframe<T>>& keys, float t) {
    return t <= keys.front().time ? keys.front().value : keys.back().value;
}

// Cubic Hermite through p1..p2 with Catmull-Rom tangents on uneven key times.
template <typename V, typename T>
V hermite(const std::vector<Keyframe<T>>& keys, std::size_t i, float s, auto value) {
    const std::size_t last = keys.size() - 1;
    V p1 = value(i), p2 = value(i + 1);
    float dt = keys[i + 1].time - keys[i].time;
    // Slopes are per second and get scaled by dt below, because s runs from 0 to 1 however long
    // the segment is. The end keys have slope 0, so the motion eases in and out. Times 0, 1, 3
    // with values 0, 2, 6 give the middle key a slope of 6 / 3 = 2.
    auto tangent = [&](std::size_t k) -> V {
        if (k == 0 || k == last) return V(0.0f);
        float span = keys[k + 1].time - keys[k - 1].time;
        return span > 0.0f ? (value(k + 1) - value(k - 1)) / span : V(0.0f);
    };
    V m1 = tangent(i) * dt, m2 = tangent(i + 1) * dt;
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p1 + (s3 - 2 * s2 + s) * m1 + (-2 * s3 + 3 * s2) * p2 + (s3 - s2) * m2;
}
}  // namespace

void AnimationClip::addPositionKey(std::string_view path, float time, glm::vec3 localPosition) {
    insertSorted(track(path).position, time, localPosition);
}

void AnimationClip::addRotationKey(std::string_view path, float time, glm::quat localRotation) {
    // Stored at unit length, which slerp in sampleRotation expects.
    insertSorted(track(path).rotation, time, glm::normalize(localRotation));
}

glm::vec3 samplePosition(const ClipTrack& track, float t) {
    const auto& keys = track.position;
    if (keys.empty()) return glm::vec3(0.0f);
    std::size_t i = 0;
    float s = 0.0f;
    if (!locate(keys, t, i, s)) return endValue(keys, t);
    if (track.interpolation == Interpolation::Linear) return glm::mix(keys[i].value, keys[i + 1].value, s);
    return hermite<glm::vec3>(keys, i, s, [&](std::size_t k) { return keys[k].value; });
}

glm::quat sampleRotation(const ClipTrack& track, float t) {
    const auto& keys = track.rotation;
    if (keys.empty()) return glm::quat(1, 0, 0, 0);
    std::size_t i = 0;
    float s = 0.0f;
    if (!locate(keys, t, i, s)) return endValue(keys, t);
    if (track.interpolation == Interpolation::Linear) return glm::slerp(keys[i].value, keys[i + 1].value, s);
    // Hermite on the four components, every key turned into the hemisphere of
    // the segment's first key so the curve takes the short way round.
    const glm::quat& reference = keys[i].value;
    auto aligned = [&](std::size_t k) {
        glm::quat q = keys[k].value;
        glm::vec4 v(q.x, q.y, q.z, q.w);
        return glm::dot(q, reference) < 0.0f ? -v : v;
    };
    glm::vec4 v = hermite<glm::vec4>(keys, i, s, aligned);
    // The mixed components are generally not of unit length, so they are normalized to be a
    // rotation again. glm's constructor takes w first.
    return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

}  // namespace engine
