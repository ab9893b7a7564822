#pragma once
// Animation: clip animation on an object. It holds a state per clip, plays
// and cross-fades them by name, and each frame (in update, on scaled time)
// moves the states on and poses the object and its descendants. States of
// higher layers take weight first; inside a layer weights above 1 in total
// are scaled down; what weight is left over goes to the pose the objects had
// when first animated. Objects no playing state touches are left alone.

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/component.h"
#include "engine/core/describe.h"
#include "engine/core/scene_object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlayMode { StopSameLayer, StopAll };

class Animation final : public Component {
    DH_COMPONENT(Animation)
public:
    std::string defaultClip;  // played on enable when playAutomatically is set
    bool playAutomatically = false;

    Animation() = default;
    Animation(const Animation& other);

    void addClip(std::shared_ptr<AnimationClip> clip);  // replaces a clip of the same name
    std::size_t clipCount() const { return states_.size(); }
    // Null when there is no clip of that name.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    // The state of that clip; a missing clip is reported and a scratch state returned.
    AnimationState& operator[](std::string_view name);

    // Shows the clip at full weight and stops the others of its layer (or all).
    // False when there is no such clip.
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void play() { play(defaultClip); }
    // Fades the clip in over `fadeLength` seconds and the others of its layer (or all) out.
    void crossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void stop(std::string_view name);
    void stop();
    void rewind(std::string_view name);
    void rewind();
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Poses the objects for the states as they are now, without moving time on.
    void sample();

    static void describe(Describe<Animation>& d);

    void onEnable() override;
    void update() override;

private:
    struct Binding {
        Ref<SceneObject> target;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1, 0, 0, 0};
        // This frame's blend.
        glm::vec3 positionSum{0.0f};
        glm::vec4 rotationSum{0.0f};
        float positionLeft = 1.0f, rotationLeft = 1.0f;    // weight not yet given out
        float layerPosition = 0.0f, layerRotation = 0.0f;  // weight the current layer asks for
    };
    struct Entry {
        std::unique_ptr<AnimationState> state;
        std::vector<int> bindings;  // per clip track; -1 when its object is missing
    };

    Entry* entry(std::string_view name);
    const Entry* entry(std::string_view name) const;
    void startCounted(AnimationState& s);
    void stopOthers(const AnimationState& keep, PlayMode mode, float fadeLength);
    void bind(Entry& e);
    void bindAll();
    void evaluate(float dt);
    void blendLayer(int layer);

    // Reflection takes std::string arguments and non-const operations.
    void playNamed(const std::string& name) { play(name); }
    void crossFadeNamed(const std::string& name, float fadeLength) { crossFade(name, fadeLength); }
    void stopNamed(const std::string& name) { stop(name); }
    void rewindNamed(const std::string& name) { rewind(name); }
    bool isPlayingNamed(const std::string& name) { return isPlaying(name); }

    std::vector<Entry> states_;
    std::vector<Binding> bindings_;
    bool bound_ = false;
    std::unique_ptr<AnimationState> scratch_;
    std::vector<std::string> reportedMissing_;
};

}  // namespace engine
