#pragma once
// The part an explosive barrel and a mine share: once set off it waits a
// moment (so barrels set each other off one after another, never inside
// one another's blast), then goes off like a grenade and leaves its wreck.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "kit/projectiles/blast.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace kit {

class ExplosionEffect;

class ExplodingProp : public engine::Component {
    DH_COMPONENT(ExplodingProp)
public:
    float radius = 6.0f;
    float damage = 150.0f;
    float playerDamage = 60.0f;
    float pushForce = 10.0f;
    float fuseDelay = 0.15f;
    int blastMask = -1;
    engine::Ref<engine::AudioClip> explosionSound;
    engine::Ref<engine::MeshRenderer> intactRenderer;  // hidden once it has gone off
    engine::Ref<ExplosionEffect> effect;

    bool detonated = false;  // set off (the blast may still be a fuse delay away)
    bool exploded = false;

    // Sets it off: the blast follows after fuseDelay.
    void detonate();
    void Explode();

    void update() override;

    static void describe(engine::Describe<ExplodingProp>& d);

private:
    BlastScratch scratch_;
    float fuseLeft_ = 0.0f;
};

}  // namespace kit
