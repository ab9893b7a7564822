/*
 * Keeps one clip's clock and weight moving. advance steps the raw time and any fade, and its
 * result tells the caller that the state is done; sampleTime folds that raw time into the clip by
 * wrap mode without changing it. fadeTo only sets the target and rate that later advance calls
 * work through.
 */
#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

// wrapMode is declared before clip_, so it is read before the move empties the pointer. The clip
// must not be null.
AnimationState::AnimationState(std::shared_ptr<AnimationClip> clip)
    : wrapMode(clip->wrapMode()), clip_(std::move(clip)) {}

float AnimationState::normalizedTime() const {
    return length() > 0.0f ? time / length() : 0.0f;
}

void AnimationState::setNormalizedTime(float normalized) {
    time = normalized * length();
}

float AnimationState::sampleTime() const {
    float len = length();
    if (len <= 0.0f) return 0.0f;
    switch (wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(time, 0.0f, len);
        case WrapMode::Loop: {
            // fmod keeps the sign: in a 2 s clip, time -0.5 stays -0.5 and becomes 1.5 below.
            float t = std::fmod(time, len);
            return t < 0.0f ? t + len : t;
        }
        case WrapMode::PingPong: {
            // One period runs there and back: in a 2 s clip, time 3 shows 4 - 3 = 1.
            float t = std::fmod(time, 2.0f * len);
            if (t < 0.0f) t += 2.0f * len;
            return t > len ? 2.0f * len - t : t;
        }
    }
    return 0.0f;
}

bool AnimationState::advance(float dt) {
    finishing_ = false;
    if (!enabled) return false;
    time += dt * speed;
    if (fadeRate_ > 0.0f) {
        // The fade runs on plain dt, so speed does not change how long it takes.
        float step = fadeRate_ * dt;
        // Landing exactly on the target avoids overshoot, and the zero rate marks the fade as over
        // for the stop test below.
        if (std::abs(fadeTarget_ - weight) <= step) {
            weight = fadeTarget_;
            fadeRate_ = 0.0f;
        } else {
            weight += weight < fadeTarget_ ? step : -step;
        }
    }
    if (wrapMode == WrapMode::Once && ((speed > 0.0f && time >= length()) || (speed < 0.0f && time <= 0.0f)))
        finishing_ = true;
    if (fadeRate_ == 0.0f && stopWhenFaded_ && weight <= 0.0f) finishing_ = true;
    return finishing_;
}

void AnimationState::fadeTo(float target, float seconds, bool stopWhenFaded) {
    fadeTarget_ = target;
    stopWhenFaded_ = stopWhenFaded;
    if (seconds <= 0.0f) {
        weight = target;
        fadeRate_ = 0.0f;
    } else {
        // Every state of a cross-fade arrives at its target together, after `seconds`.
        fadeRate_ = std::abs(target - weight) / seconds;
        if (fadeRate_ == 0.0f) weight = target;
    }
}

void AnimationState::halt() {
    enabled = false;
    time = 0.0f;
    weight = 0.0f;
    fadeRate_ = 0.0f;
    stopWhenFaded_ = false;
    finishing_ = false;
}

}  // namespace engine
