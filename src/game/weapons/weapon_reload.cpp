// Reloading: a magazine in one step, or bullet by bullet as a chain of Reload
// sequences (each one starting the next), and CheckForReload, which the
// movement controller asks when the reload intent comes during a sprint.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/weapons/weapon_anim.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// A reload may not start while the level is still settling in.
constexpr float kLevelSettleSeconds = 2.0f;
constexpr float kSprintStick = 0.75f;
constexpr float kFade = 0.35f;

const char* magazineCameraClip(const WeaponBehavior& w) {
    if (w.PistolSprintAnim) return "CameraReloadPistol";
    if (w.weaponNumber == 5 || w.weaponNumber == 6 || w.weaponNumber == 7) return "CameraReloadAK47";
    return "CameraReloadMP5";
}

// Step 1 of the sequence: the reasons a reload does not begin at all.
bool reloadMayBegin(const WeaponBehavior& w) {
    if (w.meleeActive) return false;
    if (w.time().timeSinceLevelLoad <= kLevelSettleSeconds) return false;
    WalkerState walker;
    readWalker(w, walker);
    const bool pushingOn = std::abs(w.horizontal) > kSprintStick || std::abs(w.vertical) > kSprintStick;
    if (walker.sprintActive && pushingOn && !walker.cancelSprint && !walker.sprintReload) return false;
    if (walker.hideWeapon) return false;
    return w.ammo >= 1;
}

void moveMagazine(WeaponBehavior& w) {
    w.bulletsNeeded = w.bulletsPerClip - w.bulletsLeft;
    if (w.ammo < w.bulletsNeeded) {
        w.bulletsLeft += w.ammo;
        w.ammo = 0;
    } else {
        w.ammo -= w.bulletsNeeded;
        w.bulletsLeft = w.bulletsPerClip;
    }
}

// One step of a bullet-by-bullet reload. At least one bullet per step: a
// stored 0 would otherwise start the next step at once, for ever.
void loadBullets(WeaponBehavior& w, int n) {
    w.bulletsNeeded = w.bulletsPerClip - w.bulletsLeft;
    if (w.bulletsNeeded < n) {
        if (w.ammo >= w.bulletsNeeded) {
            w.bulletsLeft = w.bulletsPerClip;
            w.ammo -= w.bulletsNeeded;
            w.bulletsReloaded += n;
        } else {
            w.bulletsLeft += w.ammo;
            w.ammo = 0;
        }
    } else if (w.ammo >= n) {
        w.bulletsLeft += n;
        w.ammo -= n;
        w.bulletsReloaded += n;
    } else {
        w.bulletsLeft += w.ammo;
        w.ammo = 0;
    }
}
}  // namespace

engine::Routine WeaponBehavior::Reload() {
    if (!reloadMayBegin(*this)) co_return;
    if (FPSPlayer* player = FPSPlayerComponent.get()) player->zoomed = false;

    const bool magazine = !isBulletByBullet();
    engine::Animation* weaponClips = WeaponAnimationComponent.get();
    if (magazine) {
        if (engine::AudioSource* source = otherfx.get()) {
            source->volume = musicVolume();
            source->clip = reloadSnd;
            source->play();
        }
        rewindFade(CameraAnimationComponent.get(), magazineCameraClip(*this), 1.0f, kFade);
        rewindFade(weaponClips, "Reload", reloadAnimSpeed, kFade);
    }

    setSightsReloading(*this, true);
    reloadBegan = true;
    reloadStartTime = now();
    burstState = false;
    burstShotsFired = 0;

    // The first bullet of a bullet-by-bullet reload goes in at once.
    if (magazine) {
        co_await engine::seconds(reloadTime);
    } else if (bulletsReloaded >= 1) {
        co_await engine::seconds(reloadTime);
        // One frame more, so the frame update sees reloadTime pass since the last
        // bullet and a held trigger can break the chain before the next one.
        co_await engine::nextFrame();
    }

    if (magazine) {
        setSightsReloading(*this, false);
        moveMagazine(*this);
        co_return;
    }

    const int n = std::max(1, bulletsToReload);
    loadBullets(*this, n);
    if (bulletsNeeded <= 0) {
        setSightsReloading(*this, false);
        bulletsReloaded = 0;
        co_return;
    }

    // The next bullet: it runs up to its wait now, before this one goes on.
    startRoutine("Reload", Reload());
    engine::AudioSource* source = otherfx.get();
    if (bulletsNeeded > n && ammo > 0) {
        if (source) source->clip = reloadSnd;
        setSpeed(weaponClips, "Reload", shellRldAnimSpeed);
    } else {
        if (source) source->clip = reloadLastSnd;
        setSpeed(weaponClips, "Reload", 1.0f);
        reloadLastStartTime = now();
        setSightsReloading(*this, false);
    }
    if (source) {
        const float volume = musicVolume();
        const float scale = time().timeScale;
        source->volume = volume;
        source->pitch = world().random().rangeFloat(0.95f * scale, scale);
        if (volume > 0.0f) source->playOneShot(source->clip, 1.0f / volume);
    }
    if (weaponClips && weaponClips->state("Reload")) {
        weaponClips->rewind("Reload");
        weaponClips->crossFade("Reload", kFade);
    }
    rewindFade(CameraAnimationComponent.get(), "CameraReloadSingle", 1.0f, kFade);
    reloadEndTime = now();
}

bool WeaponBehavior::CheckForReload() {
    const InputControl* input = InputComponent.get();
    reloadBegan = false;
    if (sightsReloading(*this) || ammo < 1 || !doReload || bulletsLeft >= bulletsPerClip) return false;
    if (now() - shootStartTime <= fireRate || (input && input->fireHold)) return false;
    sprintReloadState = true;
    startRoutine("Reload", Reload());
    // Only a sequence that got as far as reloading ends the sprint.
    return reloadBegan;
}

void WeaponBehavior::describeMechanics(engine::Describe<WeaponBehavior>& d) {
    d.field("reloadBegan", &WeaponBehavior::reloadBegan);
    d.method("applyLightState", &WeaponBehavior::applyLightState);
}

}  // namespace game
