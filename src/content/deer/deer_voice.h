#pragma once
// A deer's sounds: a snort of alarm when it breaks into a run, and its
// hooves drumming for as long as it runs. It listens to the deer's own state
// animator ("Response" 3 is running), so whatever makes a deer flee makes it
// heard; the sounds come from the deer's place in the world.

#include "engine/core/describe.h"

namespace engine {
class AudioClip;
class AudioSource;
class StateAnimator;
}  // namespace engine

namespace content {

class DeerVoice : public engine::Component {
    DH_COMPONENT(DeerVoice)
public:
    int snorts = 0;  // how often it snorted

    void start() override;
    void update() override;

    static void describe(engine::Describe<DeerVoice>& d);

private:
    // Found once at start (a copy finds its own), again only while missing.
    engine::Ref<engine::StateAnimator> animator_;
    engine::Ref<engine::AudioSource> source_;
    // Made at start, so the first flight of the level does not synthesise them mid-frame.
    engine::Ref<engine::AudioClip> snort_;
    engine::Ref<engine::AudioClip> hooves_;
    bool running_ = false;
};

// Gives a built deer its voice (an audio source placed in the world) and a
// soft round shadow on the ground under its body.
void giveDeerVoiceAndShadow(engine::SceneObject& deer);

}  // namespace content
