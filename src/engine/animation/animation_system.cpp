/*
 * Tallies how often each clip was started and answers by clip or by name. Tallies match on the
 * clip's life token, so two clips sharing a name are counted apart and only summed when asked by
 * name. The free functions look the system up without adding it, so asking for a count leaves the
 * world unchanged.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"

namespace engine {

AnimationSystem& animationOf(World& world) {
    if (auto* system = world.findSystem<AnimationSystem>()) return *system;
    return world.addSystem<AnimationSystem>(world);
}

void AnimationSystem::countStart(const AnimationClip& clip) {
    for (Tally& t : tallies_) {
        if (t.clip.get() == clip.lifeToken().get()) {
            ++t.count;
            return;
        }
    }
    // The name is copied so that lookups by name work after the clip itself is gone.
    tallies_.push_back({clip.lifeToken(), clip.name(), 1});
}

int AnimationSystem::playCount(const AnimationClip& clip) const {
    for (const Tally& t : tallies_)
        if (t.clip.get() == clip.lifeToken().get()) return t.count;
    return 0;
}

namespace {
// Tells a clip that exists but has not started (0) from an unknown name (empty).
bool animationHoldsClipNamed(const World& world, std::string_view clipName) {
    for (const auto& object : world.objects())
        for (const auto& component : object->components())
            if (auto* animation = dynamic_cast<const Animation*>(component.get()))
                if (animation->state(clipName)) return true;
    return false;
}
}  // namespace

std::optional<int> AnimationSystem::playCount(std::string_view clipName) const {
    bool known = false;
    int sum = 0;
    for (const Tally& t : tallies_) {
        if (t.name != clipName) continue;
        known = true;
        sum += t.count;
    }
    // The walk over all objects is the slow path, taken only when no tally has the name.
    if (!known && !animationHoldsClipNamed(world_, clipName)) return std::nullopt;
    return sum;
}

std::optional<int> animationPlayCount(World& world, std::string_view clipName) {
    if (auto* system = world.findSystem<AnimationSystem>()) return system->playCount(clipName);
    if (animationHoldsClipNamed(world, clipName)) return 0;
    return std::nullopt;
}

std::optional<int> animationPlayCount(World& world, const Object& clip) {
    auto* animationClip = dynamic_cast<const AnimationClip*>(&clip);
    if (!animationClip) return std::nullopt;
    auto* system = world.findSystem<AnimationSystem>();
    // Without a system nothing has been counted yet, so a real animation clip reads 0 rather than
    // empty.
    return system ? system->playCount(*animationClip) : 0;
}

}  // namespace engine
