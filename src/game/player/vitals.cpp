// FPSPlayer's health: taking hits (with blocking, pain flash, pain sound and
// camera kick), healing, regeneration and death.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/player/fps_player.h"
#include "kit/effects/level_fade.h"
#include "kit/effects/pain_flash.h"
#include "kit/player/camera_control.h"
#include "kit/player/movement_controller.h"
#include "kit/weapons/weapon.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {
constexpr float kPainFlashSeconds = 0.75f;
constexpr float kPainSoundGapMin = 0.5f;
constexpr float kPainSoundGapMax = 0.75f;
constexpr float kBigPainDamage = 30.0f;
constexpr float kBigPainHealth = 40.0f;
constexpr float kBlockedKick = 0.025f;
constexpr float kMaxKick = 0.15f;
constexpr float kDeathFadeSeconds = 1.0f;

// Kick offsets never land close to straight ahead: anything within 49 of
// zero (but zero itself) is pushed out to 50.
int kickOffset(engine::Random& random) {
    // Examples: 7 becomes 50, -30 becomes -50, 72 stays 72, and 0 leaves that axis without a kick.
    int v = random.rangeIntInclusive(-100, 100);
    if (v >= 1 && v <= 49) return 50;
    if (v >= -49 && v <= -1) return -50;
    return v;
}
}  // namespace

float FPSPlayer::now() const {
    return static_cast<float>(time().time);
}

// The order matters: blocking lowers the damage first, then health drops, and the flash, sound and
// kick react to the reduced damage and the new health.
void FPSPlayer::ApplyDamage(float damage, engine::Ref<engine::SceneObject> attacker, bool isMeleeAttack) {
    // A dead player takes no more hits, so Die is not sent a second time.
    if (hitPoints < 1.0f) {
        if (!showHpUnderZero) hitPoints = 0.0f;
        return;
    }
    // Damage without an attacker, such as a negative heal, cannot be blocked.
    if (auto* a = attacker.get(); a && blocks(isMeleeAttack)) block(*a, damage);

    timeLastDamaged = now();
    // An invulnerable player loses no health but still gets the flash, sound and kick.
    if (!invulnerable) hitPoints -= damage;
    updateHealthDisplay(hitPoints);
    if (!blockState) showPainFlash(damage);
    playPainSound(damage);
    kickCamera(damage);

    kit::Weapon* weapon = WeaponBehaviorComponent.get();
    // Has to follow the effects above, which read blockState and zoomed for this hit.
    if (weapon && weapon->zoomIsBlock) {
        if (weapon->hitCancelsBlock)
            zoomed = false;
        else
            blockState = false;
    }
    if (hitPoints < 1.0f) object().send("Die");
}

// Blocking needs a weapon that blocks by zooming, a positive defence and the zoom held. It also
// waits out the weapon's own attack: one started at 10.0 with a fireRate of 0.5 allows blocking
// only after 10.5.
bool FPSPlayer::blocks(bool isMeleeAttack) const {
    const kit::Weapon* weapon = WeaponBehaviorComponent.get();
    if (!weapon || !weapon->zoomIsBlock || weapon->blockDefenseAmt <= 0.0f || !zoomed) return false;
    if (weapon->onlyBlockMelee && !isMeleeAttack) return false;
    return now() > weapon->shootStartTime + weapon->fireRate;
}

// Call only after blocks() returned true, since the weapon is used without a null check. The
// damage is changed in place for the caller.
void FPSPlayer::block(const engine::SceneObject& attacker, float& damage) {
    const kit::Weapon& weapon = *WeaponBehaviorComponent.get();
    glm::vec3 toAttacker = attacker.transform().position() - transform().position();
    float distance = glm::length(toAttacker);
    // An attacker standing exactly on the player comes from no direction: not blockable.
    blockAngle = distance > 0.0f ? glm::dot(toAttacker / distance, transform().forward()) : 0.0f;
    if (blockAngle <= weapon.blockCoverage) return;

    if (auto* fx = otherfx.get(); fx && weapon.blockSound) fx->playOneShot(weapon.blockSound, 1.0f);
    auto* camera = mainCamTransform.get();
    if (auto* particles = blockParticles.get(); particles && camera) {
        float reach = blockParticlesPos;
        // Adds the camera's distance, so the particles appear ahead of the player and not between
        // the player and a pulled-back camera.
        if (auto* control = CameraControlComponent.get()) reach += control->zoomDistance + control->currentDistance;
        particles->transform().setPosition(camera->transform().position() + camera->transform().forward() * reach);
    }
    // With a defence of 0.75, a hit of 40 is reduced to 10.
    damage *= 1.0f - weapon.blockDefenseAmt;
    blockState = true;
}

void FPSPlayer::showPainFlash(float damage) {
    auto* original = painFadeObj.get();
    if (!original) return;
    engine::SceneObject& copy = world().instantiate(*original);
    copy.setActive(true);
    painFadeColor = PainColor;
    painFadeColor.a = 2.0f * damage;
    if (auto* flash = copy.getComponent<kit::PainFlash>()) flash->flash(painFadeColor, painTexture, kPainFlashSeconds);
}

// gotHitTimer is the time before which no new pain sound starts, so rapid hits do not stack
// sounds. It moves on by a random 0.5 to 0.75 seconds after each one.
void FPSPlayer::playPainSound(float damage) {
    engine::AudioSource* fx = otherfx.get();
    float t = now();
    auto* walker = FPSWalkerComponent.get();
    if (walker && walker->holdingBreath) {
        // Under water the gasp plays even through a block.
        if (t > gotHitTimer && painDrown) {
            if (fx) fx->playOneShot(painDrown, 1.0f);
            gotHitTimer = t + world().random().rangeFloat(kPainSoundGapMin, kPainSoundGapMax);
        }
        return;
    }
    // Both clips must be set, even though only one is played.
    if (blockState || t <= gotHitTimer || !painBig || !painLittle) return;
    // Health is already reduced here. A hit of 35 is big, and so is a hit of 10 that leaves 38
    // health; a hit of 10 that leaves 60 is little.
    bool big = damage > kBigPainDamage || hitPoints < kBigPainHealth;
    if (fx) fx->playOneShot(big ? painBig : painLittle, 1.0f);
    gotHitTimer = t + world().random().rangeFloat(kPainSoundGapMin, kPainSoundGapMax);
}

void FPSPlayer::kickCamera(float damage) {
    // In third person the view is not kicked.
    if (auto* control = CameraControlComponent.get(); control && control->thirdPersonActive) return;
    auto* camera = mainCamTransform.get();
    if (!camera) return;
    engine::Random& random = world().random();
    int pitch = kickOffset(random);
    int yaw = kickOffset(random);
    engine::Transform& view = camera->transform();
    glm::quat target = engine::eulerToQuat(view.localEulerAngles() - glm::vec3(pitch, yaw, 0));

    const kit::Weapon* weapon = WeaponBehaviorComponent.get();
    bool weaponBlocks = weapon && weapon->zoomIsBlock;
    // The share of the way to the kicked rotation. With painScreenKickAmt at 20, a hit of 15 gives
    // 15 / 200 = 0.075, and zooming with a weapon that does not block by it cuts that to 0.025.
    float amount = damage / (painScreenKickAmt * 10.0f);
    if (zoomed && !weaponBlocks) amount /= 3.0f;
    // A blocked hit replaces the computed share with a small fixed one, whatever the damage.
    if (blockState) amount = kBlockedKick;
    amount = std::clamp(amount, 0.0f, kMaxKick);
    view.setLocalRotation(engine::slerp(view.localRotation(), target, amount));
}

// Does nothing for a dead player, so healing cannot revive. The cap is checked first: 95 + 10 with
// a maximum of 100 gives 100. A negative amount is passed on as damage, unless it comes from
// hunger or thirst.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    if (hitPoints < 1.0f) return;
    float shown;
    if (hitPoints + healAmt > maximumHitPoints) {
        hitPoints = maximumHitPoints;
        shown = maximumHitPoints;
    } else if (healAmt < 0.0f && !isHungryThirsty) {
        // The sign is turned round because ApplyDamage expects a positive amount. This path can
        // end in death.
        ApplyDamage(-healAmt, {}, false);
        shown = hitPoints;
    } else {
        // Starvation and thirst take health here without dying; the frame loop decides that.
        hitPoints += healAmt;
        shown = hitPoints;
    }
    updateHealthDisplay(shown);
}

// Heals by a rate per second: 5 over a frame of 0.02 seconds adds 0.1. It waits until
// healthRegenDelay has passed since the last damage, and stops once maxRegenHealth is reached.
void FPSPlayer::regenerationStep() {
    if (!regenerateHealth || hitPoints >= maxRegenHealth) return;
    if (now() > timeLastDamaged + healthRegenDelay) HealPlayer(healthRegenRate * time().deltaTime, false);
}

// Reached through the Die message from damage and starvation, and by a direct call from
// thirstTick. The callers guard against a second death; this method does not check.
void FPSPlayer::Die() {
    bulletTimeActive = false;
    auto* walker = FPSWalkerComponent.get();
    if (auto* fx = otherfx.get()) {
        const engine::Ref<engine::AudioClip>& sound = walker && walker->drowning ? dieDrown : die;
        if (sound) fx->playOneShot(sound, 1.0f);
    }
    if (walker) {
        walker->inputX = 0.0f;
        walker->inputY = 0.0f;
        walker->cancelSprint = true;
        // The intents are read afresh every frame: only the lock keeps a dead hunter still.
        walker->movementLocked = true;
    }
    startLevelFade(engine::Color::black(), kDeathFadeSeconds, true);
    // Runs separately from the fade, so the game still ends when no fade template is set.
    callLater("GameOverFunc", kGameOverAfterDeathDelay);
}

void FPSPlayer::UpdateHitTime() {
    hitTime = now();
    hitMarkerState = false;
}

void FPSPlayer::startLevelFade(engine::Color color, float seconds, bool fadeOut) {
    auto* original = levelLoadFadeObj.get();
    if (!original) return;
    engine::SceneObject& copy = world().instantiate(*original);
    copy.setActive(true);
    if (auto* fade = copy.getComponent<kit::LevelFade>())
        fade->fade(color, seconds, fadeOut ? kit::FadeDirection::Out : kit::FadeDirection::In);
}

}  // namespace game
