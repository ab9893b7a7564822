#pragma once
// The thrown hand grenade: its fuse runs from the moment it is handed out;
// then it explodes (damage and pushes in its radius, the bang, the fireball
// and smoke), waits for the smoke to clear and goes back to its pool.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "kit/projectiles/blast.h"

namespace engine {
class MeshRenderer;
class RigidBody;
}  // namespace engine

namespace kit {

class ExplosionEffect;

class GrenadeProjectile : public engine::Component {
    DH_COMPONENT(GrenadeProjectile)
public:
    float fuseTimeAmt = 2.2f;  // set by the weapon that throws it
    int objectPoolIndex = 0;   // pool entry it came from
    float radius = 7.0f;
    float damage = 200.0f;
    float playerDamage = 80.0f;
    float pushForce = 12.0f;
    int blastMask = -1;  // layers the blast looks for
    engine::Ref<engine::AudioClip> explosionSound;
    engine::Ref<engine::MeshRenderer> bodyRenderer;  // hidden once it has gone off
    engine::Ref<ExplosionEffect> effect;

    float fuseElapsed = 0.0f;
    bool exploded = false;

    // Goes off now, whatever the fuse says.
    void Explode();

    void onEnable() override;
    void update() override;

    static void describe(engine::Describe<GrenadeProjectile>& d);

private:
    void finish();
    BlastScratch scratch_;
    float afterBlast_ = 0.0f;
};

}  // namespace kit
