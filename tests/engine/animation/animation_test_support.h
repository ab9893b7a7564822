#pragma once
// A world with one animated object whose clips move it along x, so the
// object's position shows which clip time was sampled.

#include "engine/animation/animation.h"
#include "engine/core/world.h"

#include <memory>
#include <string>

namespace engine::testing {

// x goes from `from` at time 0 to `to` at the clip's end, linearly.
inline std::shared_ptr<AnimationClip> slide(std::string name, float length, float from, float to,
                                            WrapMode wrap = WrapMode::Once, std::string path = "") {
    auto clip = AnimationClip::create(std::move(name), length, wrap);
    clip->track(path, Interpolation::Linear);
    clip->addPositionKey(path, 0.0f, {from, 0, 0});
    clip->addPositionKey(path, length, {to, 0, 0});
    return clip;
}

// Holds x at `x` the whole time.
inline std::shared_ptr<AnimationClip> hold(std::string name, float x, WrapMode wrap = WrapMode::Loop) {
    return slide(std::move(name), 1.0f, x, x, wrap);
}

struct AnimatedWorld {
    World world;
    SceneObject& object = world.createObject("gun");
    Animation& animation = object.addComponent<Animation>();

    // Frames of 0.1 s (the longest frame the clock allows).
    void run(float seconds) {
        int frames = static_cast<int>(seconds * 10.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.tick(0.1f);
    }
    float x() const { return object.transform().localPosition().x; }
};

}  // namespace engine::testing
