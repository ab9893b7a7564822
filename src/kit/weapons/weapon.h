#pragma once
// The weapon in the player's hands, as far as the player's vitals see it:
// whether zooming it blocks attacks, and when it last fired.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

namespace kit {

class Weapon : public engine::Component {
    DH_COMPONENT(Weapon)
public:
    bool zoomIsBlock = false;      // zooming raises it as a guard instead of aiming
    float blockDefenseAmt = 0.0f;  // share of a blocked hit's damage that is stopped, 0..1
    bool onlyBlockMelee = false;
    float blockCoverage = 0.5f;  // cosine of the guarded cone's half-angle
    engine::Ref<engine::AudioClip> blockSound;
    bool hitCancelsBlock = false;  // a blocked hit knocks the guard down
    float shootStartTime = -16.0f;  // time since start of the last shot
    float fireRate = 0.1f;          // seconds between shots

    static void describe(engine::Describe<Weapon>& d);
};

}  // namespace kit
