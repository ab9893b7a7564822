/*
 * Wraps animation calls so that a null animation or an absent clip is passed over without an
 * error. Each helper looks the clip's state up by name before using it, so callers need no checks
 * of their own.
 */
#pragma once
// Clip steps of the weapon's rules that skip a clip the weapon has not got.

#include "engine/animation/animation.h"

#include <string_view>

namespace game {

inline void setSpeed(engine::Animation* a, std::string_view clip, float speed) {
    if (engine::AnimationState* s = a ? a->state(clip) : nullptr) s->speed = speed;
}
inline void setNormalizedTime(engine::Animation* a, std::string_view clip, float t) {
    if (engine::AnimationState* s = a ? a->state(clip) : nullptr) s->setNormalizedTime(t);
}
inline void rewindFade(engine::Animation* a, std::string_view clip, float speed, float fade,
                       engine::PlayMode mode = engine::PlayMode::StopSameLayer) {
    // Rewinding first makes a clip that is already playing start over; crossFadeIf leaves its
    // position alone.
    if (!a || !a->state(clip)) return;
    a->rewind(clip);
    setSpeed(a, clip, speed);
    a->crossFade(clip, fade, mode);
}
inline void crossFadeIf(engine::Animation* a, std::string_view clip, float fade,
                        engine::PlayMode mode = engine::PlayMode::StopSameLayer) {
    if (a && a->state(clip)) a->crossFade(clip, fade, mode);
}
// Gives 0 for a missing clip, the same answer as for a clip at its very start.
inline float normalizedTime(const engine::Animation* a, std::string_view clip) {
    const engine::AnimationState* s = a ? a->state(clip) : nullptr;
    return s ? s->normalizedTime() : 0.0f;
}

}  // namespace game
