#pragma once
// AnimationSystem: what the world remembers about clip animation beyond any
// one object: how often each clip started playing (kept when the animated
// object is gone, so a dead deer's clips still count).

#include "engine/animation/animation_clip.h"
#include "engine/core/world.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem final : public System {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    void countStart(const AnimationClip& clip);
    int playCount(const AnimationClip& clip) const;
    // Summed over clips of that name; empty when no clip of that name was ever
    // started and none is on an Animation in the world.
    std::optional<int> playCount(std::string_view clipName) const;

private:
    struct Tally {
        std::shared_ptr<LifeToken> clip;  // held so the address is never reused
        std::string name;
        int count = 0;
    };
    World& world_;
    std::vector<Tally> tallies_;
};

// The world's animation system, added on first use.
AnimationSystem& animationOf(World& world);

// For the scenario runner's `played CLIP`: the count of the animation clip of
// that name, or of a clip object (empty when `clip` is not an animation clip).
std::optional<int> animationPlayCount(World& world, std::string_view clipName);
std::optional<int> animationPlayCount(World& world, const Object& clip);

}  // namespace engine
