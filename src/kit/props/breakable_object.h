#pragma once
// A crate or fence board that shots and blasts break: at no hit points it
// plays its break sound, hides its intact look and stops colliding.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

namespace engine {
class MeshRenderer;
}

namespace kit {

class BreakableObject : public engine::Component {
    DH_COMPONENT(BreakableObject)
public:
    float hitPoints = 20.0f;
    engine::Ref<engine::AudioClip> breakSound;
    engine::Ref<engine::MeshRenderer> intactRenderer;
    bool broken = false;

    void ApplyDamage(float damage);

    static void describe(engine::Describe<BreakableObject>& d);
};

}  // namespace kit
