#pragma once
// AnimationState: one clip's playback on one Animation component: where it
// is (time), how fast it runs (speed; negative winds back), how much it shows
// (weight), its layer and wrap mode, and whether it plays (enabled).

#include "engine/animation/animation_clip.h"

#include <memory>
#include <string>

namespace engine {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationClip> clip);

    float time = 0.0f;  // seconds; only Once keeps it inside the clip
    float speed = 1.0f;
    float weight = 0.0f;
    int layer = 0;  // higher layers take their weight first
    bool enabled = false;
    WrapMode wrapMode;

    const std::string& name() const { return clip_->name(); }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }
    float normalizedTime() const;
    void setNormalizedTime(float normalized);

    // Clip time shown for the current time, after wrapping.
    float sampleTime() const;

private:
    friend class Animation;
    // Moves time and the weight fade on by dt. Returns true when a Once clip
    // ran off an end: it shows that end this frame and stops after it.
    bool advance(float dt);
    void fadeTo(float target, float seconds, bool stopWhenFaded);
    void halt();  // stopped, rewound, no weight

    std::shared_ptr<AnimationClip> clip_;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 when not fading
    bool stopWhenFaded_ = false;
    bool finishing_ = false;  // a Once clip reached its end this frame
};

}  // namespace engine
