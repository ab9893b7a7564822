// Fire: the gates (ammunition, fire mode, water, reload, readiness) and the
// pacing of shots on the audio clock; the alternating fire sources.
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"

namespace game {

// Runs through the gates in order and returns at the first that fails. Offhand melee skips the
// ammunition, water, reload and readiness gates, but not the camera, startTime or pacing ones.
void WeaponBehavior::Fire() {
    // 1.
    if (!meleeActive) {
        if (doReload && bulletsLeft <= 0) return;
        if (!doReload && ammo <= 0) return;
        if (semiAuto && semiState) return;
    }
    // 2.
    if (cameraRotating(*this)) return;
    WalkerState walker;
    readWalker(*this, walker);
    // 3: under water.
    if (walker.holdingBreath && !meleeActive && !(fireableUnderwater && !walker.lowerGunForSwim)) {
        // cantFireState lets the click sound once, not on every call while the trigger is held
        // under water.
        if (cantFireState) {
            if (engine::AudioSource* other = otherfx.get()) playAtMusicVolume(*other, noammoSnd);
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }
    // 4: reload interlock.
    bool reloading = sightsReloading(*this);
    if (!meleeActive && (reloading || isBulletByBullet()) && (doReload || ammo <= 0)) {
        if (reloading) {
            if (!isBulletByBullet()) return;
            // A shell-by-shell reload can be interrupted only with enough loaded: with
            // bulletsToReload 1, at least 2 rounds.
            if (!(bulletsLeft >= 2 * bulletsToReload && now() > reloadEndTime + reloadTime)) return;
        } else if (bulletsLeft <= 0) {
            return;
        }
    }
    // 5: readiness.
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    bool switching = inventory && inventory->switching;
    if (!((canShoot && !switching) || doReleaseFire || meleeActive)) return;
    if (!(now() > recoveryTime + recoveryTimeAmt || doReleaseFire || meleeActive)) return;
    if (!(now() > startTime + readyTimeAmt)) return;
    // 6: pacing on the audio clock.
    double d = audioTime();
    if (d < lastFireTime + 0.8 * fireRate) return;
    // After a pause the beat restarts now; during steady fire it is kept. With fireRate 0.1, a
    // last shot at 10.0 and schedulingTime 0.05, a call at 10.09 fires, its sound is scheduled for
    // 10.1, and the next beat is 10.2, so uneven frames do not accumulate drift.
    if (d > lastFireTime + firingPauseMinimumTime) nextFireTime = d;
    float scale = time().timeScale;
    // In slow motion the shot must also wait out fireRate on the game clock.
    if (scale < 1.0f && !(now() >= shootStartTime + fireRate)) return;
    // 7.
    if (!(d > nextFireTime - schedulingTime)) return;

    // 8: the shot.
    firePitch = world().random().rangeFloat(0.96f, 1.0f);
    engine::AudioSource* fire = firefx.get();
    if (meleeActive) {
        if (fire && meleeSnd) fire->playOneShot(meleeSnd, musicVolume());
        silentShots = true;
    } else {
        if (scale == 1.0f)
            PlayerAltAutoFireSources(nextFireTime);
        else if (fire && fireSnd)
            fire->playOneShot(fireSnd, musicVolume());
        silentShots = initialSilentShots;
    }
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (isBulletByBullet()) {
        bulletsReloaded = 0;
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
    }
    // Runs before bulletsJustFired rises, so a gun's spread growth counts only the shots before
    // this one.
    FireOneShot();
    stopRoutine("Reload");
    setSightsReloading(*this, false);
    if (engine::AudioSource* other = otherfx.get()) other->clip = {};
    if (!isMelee() && !meleeActive) {
        if (!thirdPerson(*this)) MuzzFlash();
        if (spawnShell) SpawnShell();
        bulletsJustFired += 1;
    }
    if (!walker.holdingObject) {
        shootStartTime = now();
        shooting = true;
        doReleaseFire = false;
    }
}

void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    if (engine::AudioSource* fire = firefx.get()) fire->clip = fireSnd;
    if (engine::AudioSource* second = autoFireAsource2.get()) second->clip = fireSnd;
    // Alternating two sources lets one shot's sound ring out while the next is scheduled on the
    // other.
    engine::AudioSource* next = curAutofireAsource ? autoFireAsource1.get() : autoFireAsource2.get();
    curAutofireAsource = !curAutofireAsource;
    if (!next) return;
    next->volume = musicVolume();
    next->playScheduled(playTime);
}

}  // namespace game
