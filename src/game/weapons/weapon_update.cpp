// WeaponBehavior's frame update: readiness, the sprint gate, reload
// supervision, the dry-fire click, the fire-mode switch, draw and release,
// quick melee, the trigger and bursts, and the rest angles.
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_anim.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "kit/player/camera_control.h"
#include "kit/weapons/ammo_display.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

namespace {
// Runs a weapon's logic once per frame and decides when Fire() and Reload() are called. While time
// moves, updateWeaponState() goes first: it settles reloading, the sprint gate and the fire mode,
// and leaves canShoot and related flags for the steps behind it. A living player's input then
// passes through drawAndRelease(), quickMelee(), trigger() and burst() in that order, each reading
// flags that the one before may have set in the same frame. Many steps latch on bool members kept
// across frames, so that a held key or a lasting state acts once.
constexpr float kSprintPoseLowered = 0.35f;

// Critically damped smoothing of an angle in degrees toward a target.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // The remainder lies within -180 to 180, so the turn takes the short way round: from 350 to 10
    // it is 20, and the goal becomes 370. Results are therefore not wrapped to 0..360.
    float delta = std::remainder(target - current, 360.0f);
    float goal = current + delta;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - goal;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = goal + (change + temp) * e;
    // True when the step has passed the goal from either side; the angle then lands on the goal
    // and the velocity becomes 0. The division needs dt above 0, which restAngles() checks.
    if ((goal - current > 0.0f) == (result > goal)) {
        result = goal;
        velocity = (result - goal) / dt;
    }
    return result;
}
}  // namespace

// Gives the weapon back after a sprint or climb. recoveryTime is stamped only on the first call
// after sprintState was cleared, so calling this every frame does not push the time forward.
void WeaponBehavior::recover() {
    if (!sprintState) {
        recoveryTime = now();
        sprintState = true;
    }
    canShoot = true;
}

// Drops a pull without a shot: with fireOnReleaseState and releaseAnimState both false, neither
// release stage of drawAndRelease() can run for it. The hold charge returns to 0 as well.
void WeaponBehavior::CancelWeaponPull() {
    pullAnimState = releaseAnimState = fireOnReleaseState = false;
    fireHoldTimer = fireHoldMult = 0.0f;
}

void WeaponBehavior::update() {
    ejectDueShells();
    InputControl* input = InputComponent.get();
    // 1.
    if (input) {
        input->CurrentWeapon = weaponDropObj;
        if (dropNameIs("Pickup_Bow"))
            if (engine::SceneObject* button = input->FireButton.get()) button->setActive(true);
    }
    // 2.
    WeaponAutomaticallyFiringRaycast();

    const engine::Clock& clock = time();
    // 3.
    if (clock.timeScale > 0.0f && clock.deltaTime > 0.0f) updateWeaponState();

    // 4: the sounds follow the time scale down to 0.
    if (engine::AudioSource* other = otherfx.get()) other->pitch = clock.timeScale;
    // The two automatic-fire sources copy the pitch of firefx, so without that source they keep
    // the pitch they had. This runs before the pause return below, which is how the pitch reaches
    // 0.
    if (engine::AudioSource* fire = firefx.get()) {
        fire->pitch = firePitch * clock.timeScale;
        if (engine::AudioSource* a = autoFireAsource1.get()) a->pitch = fire->pitch;
        if (engine::AudioSource* b = autoFireAsource2.get()) b->pitch = fire->pitch;
    }
    // 5.
    if (clock.timeScale == 0.0f) return;

    // 6.
    if (!unarmed) {
        if (playerHitPoints(*this) >= 1.0f) {
            muzzleFlashFade();
            WalkerState walker;
            readWalker(*this, walker);
            bool reloadingNow = sightsReloading(*this);
            // A manual reload needs spare ammo, a magazine that is not full, the last shot's
            // fireRate gone by and the trigger released.
            if (input && input->reloadPress && !reloadingNow && ammo > 0 && doReload && bulletsLeft < bulletsPerClip &&
                now() - shootStartTime > fireRate && !input->fireHold) {
                // cancelReload() reads this flag: while it is set, a reload broken off past its
                // halfway point does not fill the magazine.
                sprintReloadState = true;
                startRoutine("Reload", Reload());
            }
            // The order matters: drawAndRelease() sets the doReleaseFire that trigger() waits for,
            // quickMelee() sets the meleeActive that holds trigger() back, and trigger() sets the
            // burstState that burst() works off in the same frame.
            drawAndRelease();
            quickMelee();
            trigger();
            burst();
            if (now() - shootStartTime > 0.2f) shooting = false;
        } else {
            // The weapon treats the player as dead below 1 hit point.
            engine::Animation* clips = WeaponAnimationComponent.get();
            if (doReleaseFire) {
                if (clips) clips->stop("Pull");
                if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) inventory->offhandThrowActive = false;
            }
            if (clips) clips->stop("Fire");
        }
    }
    // 7.
    restAngles();
    weaponRollStep();
    // 8.
    flashlightStep();
}

// Eases gunAngles toward gunAnglesTarget, each axis with its own velocity kept between frames. The
// test on dt also turns away NaN, and it must stay because the smoothing divides by dt.
void WeaponBehavior::restAngles() {
    float dt = time().smoothDeltaTime;
    if (!(dt > 0.0f) || unarmed) return;
    gunAngles.x = smoothDampAngle(gunAngles.x, gunAnglesTarget.x, gunAngleVel.x, 0.14f, dt);
    gunAngles.y = smoothDampAngle(gunAngles.y, gunAnglesTarget.y, gunAngleVel.y, 0.14f, dt);
    gunAngles.z = smoothDampAngle(gunAngles.z, gunAnglesTarget.z, gunAngleVel.z, 0.14f, dt);
    object().transform().setLocalRotation(engine::eulerToQuat(gunAngles));
}

// Copies the ammo counts to both displays. Melee and unarmed weapons get fixed offsets of 5 and
// leave showMags untouched; others use the display's own offsets. AmmoText2 is a list of which
// only the second entry is written, hence the size test.
void WeaponBehavior::writeAmmoDisplay() {
    bool plain = isMelee() || unarmed;
    auto write = [&](kit::AmmoDisplay* display) {
        if (!display) return;
        display->ammoGui = bulletsLeft;
        display->ammoGui2 = ammo;
        if (plain) {
            display->horizontalOffsetAmt = 5.0f;
            display->verticalOffsetAmt = 5.0f;
        } else {
            display->horizontalOffsetAmt = display->horizontalOffset;
            display->verticalOffsetAmt = display->verticalOffset;
            display->showMags = doReload;
        }
    };
    write(AmmoText1.get());
    if (AmmoText2.size() > 1) write(AmmoText2[1].get());
}

// Step 3 of the update: runs only while time moves.
void WeaponBehavior::updateWeaponState() {
    WalkerState walker;
    readWalker(*this, walker);
    // 3.1.
    horizontal = walker.inputX;
    vertical = walker.inputY;
    // 3.2: the view ray along the forward of the weapon holder.
    if (engine::SceneObject* camera = mainCamTransform.get()) {
        glm::vec3 eye = camera->transform().position();
        engine::SceneObject* parent = object().parent();
        // The aim follows the weapon holder, but the ray still starts at the camera; only a weapon
        // without a parent falls back to the camera's forward.
        glm::vec3 forward = parent ? parent->transform().forward() : camera->transform().forward();
        weaponRay.origin = eye;
        weaponRay.direction = forward;
        glm::vec3 toPoint = eye + forward * 20.0f - eye;
        weaponLookDirection = glm::normalize(toPoint);
    }
    // 3.3.
    if (engine::SceneObject* mesh = weaponMesh.get(); mesh && mesh->getComponent<engine::Animation>()) {
        bool third = thirdPerson(*this);
        if (third && !thirdpersonState) {
            // In third person the mesh is shrunk to almost nothing while its object stays active.
            // thirdpersonState remembers the change, so the scale is written only when the view
            // switches.
            mesh->transform().setLocalScale(glm::vec3(0.001f));
            thirdpersonState = true;
        } else if (!third && thirdpersonState) {
            mesh->transform().setLocalScale(initialWeaponMeshScale);
            thirdpersonState = false;
        }
    }
    // 3.4.
    if (!doReload && !nonReloadWeapon && ammo < 1) setHideWeapon(*this, true);
    // 3.5.
    weaponShadingStep();
    // 3.6.
    if (engine::SceneObject* muzzle = shotOrigin.get()) {
        origin = muzzle->transform().position();
    } else if (engine::SceneObject* flash = muzzleFlash.get()) {
        // Without a muzzle object the origin lies shotOriginDist behind the flash, along its
        // forward. That direction is read before the next line resets the flash's local rotation,
        // so swapping the two would move the origin.
        origin = flash->transform().position() - flash->transform().forward() * shotOriginDist;
        flash->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // 3.7.
    writeAmmoDisplay();
    // 3.8.
    if (unarmed) return;
    if (playerHitPoints(*this) >= 1.0f) {
        lastReload = now() < reloadLastStartTime + reloadLastTime;
        // Supervision precedes the sprint gate, so it sees the canShoot that earlier frames left
        // behind. The gate then refreshes canShoot and fills in mayAct, which the dry-fire click
        // needs.
        if (doReload && !meleeActive) superviseReload();
        bool mayAct = false;
        sprintGate(mayAct);
        dryFireClick(mayAct);
        fireModeSwitch();
        if (now() - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;
    }
    sprintPose();
}

// Either breaks off a running reload or starts one for an empty magazine. While a cancel reason
// holds the method returns early, so no automatic reload can start either.
void WeaponBehavior::superviseReload() {
    WalkerState w;
    readWalker(*this, w);
    const InputControl* input = InputComponent.get();
    bool fireHold = input && input->fireHold;
    // Three reasons cancel: sprinting on the move without sprintReload, holding fire on a
    // bullet-by-bullet weapon, or a hidden weapon. The second waits for enough rounds: with
    // bulletsToReload at 1, two must be in, and reloadTime must have passed since reloadEndTime.
    bool cancel = (w.sprintActive && w.moving && !w.sprintReload && !w.cancelSprint && !fireHold) ||
                  (fireHold && isBulletByBullet() && bulletsReloaded >= 2 * bulletsToReload &&
                   now() > reloadEndTime + reloadTime) ||
                  w.hideWeapon;
    if (cancel) {
        if (sightsReloading(*this)) cancelReload();
        return;
    }
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    if (bulletsLeft <= 0 && now() - shootStartTime > fireRate && (canShoot || w.sprintReload) && ammo >= 1 &&
        !sightsReloading(*this) && !(inventory && inventory->switching) && ready()) {
        startRoutine("Reload", Reload());
        engine::Animation* clips = WeaponAnimationComponent.get();
        if (!isBulletByBullet()) setSpeed(clips, "Reload", reloadAnimSpeed);
        setSpeed(clips, "Ready", readyAnimSpeed);
    }
}

// Ends a reload in one of two ways. A magazine reload past half its time counts as done and moves
// the ammo; an earlier one moves none and plays its clip backwards. Bullet-by-bullet weapons do
// neither: their counter and times are reset and Neutral plays.
void WeaponBehavior::cancelReload() {
    setSightsReloading(*this, false);
    stopRoutine("Reload");
    engine::Animation* clips = WeaponAnimationComponent.get();
    if (isBulletByBullet()) {
        bulletsReloaded = 0;
        // Times this far back make the reload windows read as over: with reloadLastTime at 2,
        // lastReload's window ends at -14.
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
        setSpeed(clips, "Neutral", 1.5f);
        if (clips) clips->play("Neutral");
    }
    engine::Animation* camera = CameraAnimationComponent.get();
    for (const char* clip :
         {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol", "CameraReloadSingle", "CameraSwitch"})
        setNormalizedTime(camera, clip, 1.0f);
    // With reloadTime 3 this needs more than 1.5 seconds. For a clip of 30 holding 10, 20 rounds
    // are needed: a reserve of 50 leaves 30 loaded and 30 spare, a reserve of 12 leaves 22 and 0.
    if (!isBulletByBullet() && now() > reloadStartTime + 0.5f * reloadTime && !sprintReloadState) {
        bulletsNeeded = bulletsPerClip - bulletsLeft;
        if (ammo < bulletsNeeded) {
            bulletsLeft += ammo;
            ammo = 0;
        } else {
            ammo -= bulletsNeeded;
            bulletsLeft = bulletsPerClip;
        }
        // Prevents a second credit, since the condition above requires this flag to be false.
        sprintReloadState = true;
        return;
    }
    if (engine::AudioSource* other = otherfx.get()) other->clip = {};
    if (!isBulletByBullet() && clips && clips->state("Reload")) {
        // A negative speed runs the clip backwards, half again as fast as it plays forwards.
        setSpeed(clips, "Reload", reloadAnimSpeed * -1.5f);
        clips->crossFade("Reload", 0.35f);
    }
}

// Decides whether the weapon is usable this frame. Sprinting or crawling clears canShoot and
// sprintState; the other paths call recover(), except a climb that lowers the gun. mayAct reports
// the same verdict to the caller.
void WeaponBehavior::sprintGate(bool& mayAct) {
    WalkerState w;
    readWalker(*this, w);
    const InputControl* input = InputComponent.get();
    bool fireHold = input && input->fireHold;
    if (w.hideWeapon) {
        CancelWeaponPull();
        hideAnimState = true;
        if (w.lowerGunForClimb) {
            setClimbMove(*this, isMelee() ? -1.4f : -0.4f);
            canShoot = false;
            sprintState = false;
            mayAct = false;
        } else {
            recover();
            mayAct = true;
        }
        return;
    }
    // First frame after hiding: Ready is jumped to its end with the other clips stopped, so the
    // weapon appears at rest and not halfway through a motion.
    if (hideAnimState) {
        if (engine::Animation* clips = WeaponAnimationComponent.get(); clips && clips->state("Ready")) {
            clips->crossFade("Ready", 0.001f, engine::PlayMode::StopAll);
            setNormalizedTime(clips, "Ready", 1.0f);
        }
        hideAnimState = false;
    }
    setClimbMove(*this, 0.0f);
    bool reloading = sightsReloading(*this);
    // Prone counts here too, so crawling blocks shooting as a sprint does. Holding fire rules out
    // a sprint but not a crawl, and zooming rules it out except for melee weapons.
    bool maySprint = (w.sprintActive || w.prone) && !(reloading && !w.sprintReload) && !w.crouched &&
                     !(playerZoomed(*this) && !isMelee()) && !w.cancelSprint && (w.grounded || !w.jumping) &&
                     w.fallingDistance <= 0.75f && !(fireHold && !w.prone);
    // With forwardSprintOnly, only forward or backward input counts as sprinting, so strafing
    // leaves the weapon usable; when prone, sideways input counts as well.
    bool sprintMoving = (w.forwardSprintOnly && vertical != 0.0f) || (!w.forwardSprintOnly && w.moving) ||
                        (horizontal != 0.0f && w.prone);
    if (!maySprint) {
        recover();
        sprintReloadState = false;
        mayAct = true;
    } else if (sprintMoving) {
        sprintState = false;
        canShoot = false;
        mayAct = false;
    } else {
        recover();
        mayAct = true;
    }
}

// Plays the empty click once per press: cantFireState is spent by the click and re-armed only when
// fire is released. Any spare ammo, or a sprint pose at 0.35 or beyond, keeps it silent.
void WeaponBehavior::dryFireClick(bool mayAct) {
    const InputControl* input = InputComponent.get();
    if (!input || !input->fireHold) {
        cantFireState = true;
        waterFireState = false;
        return;
    }
    if (cantFireState && mayAct && bulletsLeft <= 0 && doReload && ammo <= 0 && !meleeIfNoAmmo &&
        sprintPoseTime() < kSprintPoseLowered) {
        if (engine::AudioSource* other = otherfx.get()) playAtMusicVolume(*other, noammoSnd);
        shooting = false;
        cantFireState = false;
    }
}

// Steps through the modes once per press, with fireModeState as the latch. With burstAndAuto the
// cycle is semi-automatic, burst, automatic, semi-automatic; otherwise only semiAuto toggles. An
// unfinished burst is dropped first.
void WeaponBehavior::fireModeSwitch() {
    const InputControl* input = InputComponent.get();
    bool pressed = input && (input->fireModePress || input->xboxDpadUpPress);
    if (!pressed) {
        fireModeState = true;
        return;
    }
    if (!fireModeState || !canShoot || sightsReloading(*this) || sprintPoseTime() >= kSprintPoseLowered) return;
    burstState = false;
    burstShotsFired = 0;
    doReleaseFire = false;
    if (!fireModeSelectable) return;
    engine::AudioSource* other = otherfx.get();
    if (semiAuto) {
        fireModeState = false;
        semiAuto = false;
        if (other) playAtMusicVolume(*other, noammoSnd);
        if (burstAndAuto && !burstFire) burstFire = true;
    } else {
        if (burstAndAuto && burstFire)
            burstFire = false;
        else
            semiAuto = true;
        fireModeState = false;
        if (other) playAtMusicVolume(*other, noammoSnd);
    }
    // The fade follows the mode the switch lands on: burst to automatic is not semi-automatic.
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
}

// Blends the sprint pose in or out on the frame the decision changes; sprintAnimState holds the
// last direction. Both directions use the same clip, played forwards to lower the weapon and
// backwards to raise it.
void WeaponBehavior::sprintPose() {
    WalkerState w;
    readWalker(*this, w);
    bool up = canShoot || w.hideWeapon || w.crouched || (w.midPos < w.standingCamHeight && w.proneRisen) ||
              sightsReloading(*this) || w.cancelSprint || !w.moving;
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    engine::Animation* poses = AnimationComponent.get();
    const char* clip = PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
    engine::AnimationState* pose = poses ? poses->state(clip) : nullptr;
    if (up && sprintAnimState) {
        if (inventory) inventory->sprintSwitchTime = now();
        if (pose) {
            // Time can run on past the clip's end. Without the clamp, a pose at 3.0 would spend
            // two clip lengths rewinding before the weapon visibly moved.
            if (pose->normalizedTime() > 1.0f) pose->setNormalizedTime(1.0f);
            pose->speed = PistolSprintAnim ? -4.0f : -2.0f;
            poses->crossFade(clip, 0.35f);
        }
        sprintAnimState = false;
    } else if (!up && !sprintAnimState) {
        if (inventory) inventory->sprintSwitchTime = now();
        if (pose) {
            if (pose->normalizedTime() < 0.0f) pose->setNormalizedTime(0.0f);
            pose->speed = PistolSprintAnim ? 4.0f : 2.0f;
            poses->crossFade(clip, 0.35f);
        }
        sprintAnimState = true;
        if (inventory && inventory->switching && sightsReloading(*this))
            crossFadeIf(WeaponAnimationComponent.get(), "Reload", 0.35f);
    }
}

// Fires in stages: holding fire pulls and charges, letting go after pullTime starts the release
// clip, and once releaseTime has passed doReleaseFire lets trigger() fire. A grenade pull keeps
// the first stage going without the fire button.
void WeaponBehavior::drawAndRelease() {
    WalkerState w;
    readWalker(*this, w);
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    InputControl* input = InputComponent.get();
    if (!fireOnRelease || ammo <= 0 || meleeActive || (inventory && inventory->displayingGrenade) || w.holdingObject)
        return;
    bool fireHold = input && input->fireHold;
    bool offhand = inventory && inventory->offhandThrowActive;
    bool grenadePull = inventory && weaponNumber == inventory->grenadeWeapon && inventory->pullGrenadeState;
    bool drawing = ((fireHold && !offhand) || grenadePull) && now() - shootStartTime > fireRate &&
                   now() > releaseTimer + releaseTime;
    engine::Animation* clips = WeaponAnimationComponent.get();
    engine::Animation* camera = CameraAnimationComponent.get();
    if (drawing) {
        // With maxHoldTime 2, half a second of holding gives 0.25. The last step can overshoot
        // slightly, so 1.99 plus 0.02 gives 1.005. A maxHoldTime of 0 never enters, which avoids
        // the division.
        if (fireHoldTimer < maxHoldTime) {
            fireHoldTimer += time().deltaTime;
            fireHoldMult = fireHoldTimer / maxHoldTime;
        }
        // Both flags must be clear: releaseAnimState stays set until the release has finished, so
        // a new pull cannot begin in the middle of one.
        if (!pullAnimState && !releaseAnimState) {
            if (clips && clips->state("Pull")) {
                clips->state("Pull")->layer = 1;
                rewindFade(clips, "Pull", PullAnimSpeed * (offhand ? 1.25f : 1.0f), 0.35f);
            }
            if (doCamPullAnim1) rewindFade(camera, "CameraMeleeSwingRight", CamPullAnim1speed, 0.35f);
            if (doCamPullAnim2) rewindFade(camera, "CameraSwitch", CamPullAnim2speed, 0.1f);
            if (engine::AudioSource* other = otherfx.get()) playAtMusicVolume(*other, pullSnd);
            pullTimer = now();
            pullAnimState = releaseAnimState = fireOnReleaseState = true;
            doReleaseFire = false;
        }
        if (inventory && inventory->pullGrenadeState && weaponNumber == inventory->grenadeWeapon && input &&
            !input->grenadeHold)
            inventory->pullGrenadeState = false;
    } else if (fireOnReleaseState && now() > pullTimer + pullTime && ready()) {
        pullAnimState = false;
        releaseTimer = now();
        if (!(doReload && sightsReloading(*this))) {
            if (clips && clips->state("Fire")) {
                clips->state("Fire")->time = 0.0f;
                clips->state("Fire")->layer = 1;
                rewindFade(clips, "Fire", fireAnimSpeed, 0.15f, engine::PlayMode::StopAll);
            }
            if (doCamReleaseAnim1) rewindFade(camera, "CameraMeleeSwingRight", CamReleaseAnim1speed, 0.35f);
            if (doCamReleaseAnim2) rewindFade(camera, "CameraSwitch", CamReleaseAnim2speed, 0.1f);
        }
        fireOnReleaseState = false;
    }
    if (!fireOnReleaseState && now() > releaseTimer + releaseTime) {
        if (releaseAnimState) {
            doReleaseFire = true;
            if (!(doReload && sightsReloading(*this)))
                if (engine::AudioSource* other = otherfx.get()) other->stop();
            releaseAnimState = false;
        }
        if (inventory && inventory->offhandThrowActive && weaponNumber == inventory->grenadeWeapon)
            inventory->grenadeThrownState = true;
    }
}

// Starts a melee strike with a gun in hand, on the melee key or, with meleeIfNoAmmo, on a fire
// press when both magazine and reserve are empty. It waits for shots, bursts, pulls and throws to
// finish.
void WeaponBehavior::quickMelee() {
    WalkerState w;
    readWalker(*this, w);
    const InputControl* input = InputComponent.get();
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    if (!offhandMeleeAttack || w.holdingObject || !(lookPitch(*this) > -70.0f || allowDownwardMelee)) return;
    bool asked = input && (input->meleePress ||
                           (meleeIfNoAmmo && !isMelee() && ammo == 0 && bulletsLeft == 0 && input->firePress));
    if (asked && !meleeActive && now() - shootStartTime > fireRate && now() > lastMeleeTime + meleeAttackTime &&
        !(inventory && inventory->offhandThrowActive) && fireHoldMult == 0.0f && ready() && !(w.prone && w.moving) &&
        !burstState) {
        meleeActive = true;
        lastMeleeTime = now();
        meleeBlendState = true;
        lastFireTime = nextFireTime = 0.0;
        // Unlike cancelReload(), this stops the reload without crediting rounds, however far it
        // had got.
        stopRoutine("Reload");
        setSightsReloading(*this, false);
        if (engine::AudioSource* other = otherfx.get()) other->clip = {};
        engine::Animation* camera = CameraAnimationComponent.get();
        if (camera && camera->state("Reload")) camera->rewind("Reload");
        engine::Animation* clips = WeaponAnimationComponent.get();
        setNormalizedTime(clips, "Reload", 1.0f);
        setNormalizedTime(clips, "Fire", 1.0f);
        for (const char* clip : {"CameraReloadAK47", "CameraReloadPistol", "CameraReloadMP5"})
            if (camera && camera->state(clip)) camera->rewind(clip);
        Fire();
    }
    if (now() > lastMeleeTime + meleeAttackTime) meleeActive = false;
    if (meleeBlendState && isBulletByBullet()) {
        engine::Animation* clips = WeaponAnimationComponent.get();
        crossFadeIf(clips, "Ready", 0.35f);
        setNormalizedTime(clips, "Ready", 1.0f);
        meleeBlendState = false;
    }
}

// Turns the trigger state into shots. Letting go, or waiting for a release, clears semiState and
// burstHold, which re-arms the semi-automatic and burst modes.
void WeaponBehavior::trigger() {
    const InputControl* input = InputComponent.get();
    bool fireHold = input && input->fireHold;
    if (!fireHold && !fireOnRelease) {
        semiState = false;
        burstHold = false;
        return;
    }
    if (fireOnRelease && !doReleaseFire) {
        semiState = false;
        burstHold = false;
        return;  // on to the burst step
    }
    bool blocked = fireOnRelease ? waterFireState : meleeActive;
    if (blocked) {
        semiState = false;
        burstHold = false;
    } else if (semiAuto) {
        if (!semiState) {
            Fire();
            semiState = true;
        }
    } else if (burstFire) {
        // Only starts the burst; burst() fires it. burstHold keeps a held trigger from starting
        // another when this one ends.
        if (!burstState && !burstHold) {
            burstState = true;
            if (burstShotsFired < burstShots) burstHold = true;
        }
    } else {
        // Automatic fire calls this on every frame the trigger is held, with no rate check here.
        Fire();
    }
}

// Carries a burst on even after the trigger is released. The shot count is only compared and reset
// here, and once it reaches burstShots the next pass ends the burst.
void WeaponBehavior::burst() {
    if (!burstState || !burstFire) return;
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    if (!canShoot || sightsReloading(*this) || (inventory && inventory->switching) ||
        normalizedTime(AnimationComponent.get(), "RifleSprinting") > kSprintPoseLowered || !ready()) {
        burstState = false;
        burstShotsFired = 0;
    }
    if (burstShotsFired < burstShots) {
        Fire();
    } else {
        burstState = false;
        burstShotsFired = 0;
    }
}

}  // namespace game
