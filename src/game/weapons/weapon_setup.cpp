// WeaponBehavior's start routine, InitializeWeapon and the helpers its other
// files share.
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_anim.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "kit/player/camera_control.h"
#include "kit/player/movement_controller.h"
#include "kit/weapons/ammo_display.h"
#include "kit/weapons/weapon_effects.h"
#include "kit/weapons/weapon_pivot.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kWaterLayerBit = 0x40000;  // layer 18, left out of the cast on through water
constexpr float kNoReadyAfterLoad = 2.0f;
}  // namespace

// fireRate is in seconds: CheckForReload and weaponRollStep compare it with the time since
// shootStartTime.
WeaponBehavior::WeaponBehavior() {
    // The weapon's own defaults where they differ from the kit's.
    fireRate = 0.097f;
    blockDefenseAmt = 0.5f;
    blockCoverage = 0.45f;
    hitCancelsBlock = true;
}

// Game time in seconds, the clock behind startTime, shootStartTime and the reload times.
float WeaponBehavior::now() const {
    return static_cast<float>(time().time);
}

// The audio system's own clock. Its values must not be mixed with those of now().
double WeaponBehavior::audioTime() const {
    return engine::audioOf(world()).dspTime();
}

// The cast is there because the preferences are reached through a non-const world; nothing is
// written.
float WeaponBehavior::musicVolume() const {
    return prefs::read(const_cast<WeaponBehavior*>(this)->world().prefs(), prefs::MusicValue);
}

bool WeaponBehavior::dropNameIs(const char* name) const {
    const engine::SceneObject* drop = weaponDropObj.get();
    return drop && drop->name() == name;
}

// The scale undoes the volume just set: a setting of 0.25 gives a scale of 4, a product of 1. The
// source keeps the new volume afterwards, whereas a missing clip leaves it untouched.
void WeaponBehavior::playAtMusicVolume(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip) {
    if (!clip) return;
    source.volume = musicVolume();
    // A silent setting plays silent, never at an endless scale.
    float scale = source.volume > 0.0f ? 1.0f / source.volume : 0.0f;
    source.playOneShot(clip, scale);
}

// InitializeWeapon sets both values. With startTime 10 and readyTimeAmt 0.5 the weapon is ready
// just after 10.5.
bool WeaponBehavior::ready() const {
    return now() > startTime + readyTimeAmt;
}

// Gives 0, the beginning of the pose, when the animation or its clip is missing.
float WeaponBehavior::sprintPoseTime() const {
    const engine::Animation* poses = AnimationComponent.get();
    if (!poses) return 0.0f;
    const engine::AnimationState* pose = poses->state(PistolSprintAnim ? "PistolSprinting" : "RifleSprinting");
    return pose ? pose->normalizedTime() : 0.0f;
}

// The steps build on each other: gatherRig supplies the inventory for the ammo display and
// shading, and the muzzle references of step 9 must exist before step 10 switches the flash off.
void WeaponBehavior::start() {
    // 1-3: this object, the camera, the player and the kit parts.
    gatherRig(*this);
    AnimationComponent = object().getComponent<engine::Animation>();
    if (engine::SceneObject* mesh = weaponMesh.get())
        WeaponAnimationComponent = mesh->getComponent<engine::Animation>();
    if (engine::SceneObject* camera = mainCamTransform.get())
        CameraAnimationComponent = camera->getComponent<engine::Animation>();

    // 4.
    if (engine::SceneObject* mesh = weaponMesh.get()) {
        // Has to be taken before the first weaponRollStep, which moves the model and uses this
        // position as its way back.
        weaponMeshInitalPos = mesh->transform().localPosition();
        initialWeaponMeshScale = mesh->transform().localScale();
    }

    // 5: the ammo display and its texts.
    if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) ammoGuiObj = inventory->ammoGuiObj;
    AmmoText2.clear();
    if (engine::SceneObject* display = ammoGuiObj.get()) {
        AmmoText1 = display->getComponent<kit::AmmoDisplay>();
        std::vector<kit::AmmoDisplay*> texts;
        display->getComponentsInChildren(texts, true);
        for (kit::AmmoDisplay* text : texts) AmmoText2.emplace_back(text);
    }

    // 6.
    gatherAudio(*this, false);

    // 7.
    if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) {
        // The inventory's shade colour and sun replace whatever this weapon was set up with.
        shadeColor = inventory->shadeColor;
        sunLightObj = inventory->sunLightObj;
    }
    collectShadedMaterials();

    // 8.
    gatherCapsule(*this);

    // 9.
    if (engine::SceneObject* flash = muzzleFlash.get()) {
        muzzleRendererComponent = flash->getComponent<engine::MeshRenderer>();
        if (engine::SceneObject* light = muzzleLightObj.get())
            muzzleLightComponent = light->getComponent<engine::Light>();
    }

    // 10.
    if (!unarmed) {
        // Melee weapons count as always loaded; others keep their stored rounds within the
        // magazine, so 45 in a magazine of 30 becomes 30. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow.
        if (isMelee()) {
            bulletsLeft = bulletsPerClip;
        } else {
            if (engine::MeshRenderer* flash = muzzleRendererComponent.get()) {
                flash->setEnabled(false);
                muzzleFlashColor = flash->tintColor;
                if (engine::Light* light = muzzleLightComponent.get()) light->setEnabled(false);
            }
            bulletsLeft = std::clamp(bulletsLeft, 0, std::max(bulletsPerClip, 0));
        }
        // Alpha lost per second in muzzleFlashFade. A star starting at 0.5 lasts 0.25 seconds for
        // several projectiles, about 0.14 for semi-automatic and 0.08 for automatic fire.
        muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
        // Clears the one water bit and leaves bulletMask itself whole: 0x40001 becomes 0x1.
        liquidMask = bulletMask & ~kWaterLayerBit;
        // One second before time zero, so that at the very start the default fireRate has already
        // passed and no shot seems to have just been fired.
        shootStartTime = -1.0f;
        shotSpreadAmt = shotSpread;
        gunAngles = gunAnglesTarget;
        if (engine::SceneObject* mesh = weaponMesh.get())
            initialRollAngle = engine::quatToEuler(mesh->transform().localRotation()).z;
        // The model's rest roll was read just above, for weaponRollStep to measure against. This
        // line turns the weapon object itself.
        object().transform().setLocalRotation(engine::eulerToQuat(gunAngles));
        if (engine::Animation* poses = AnimationComponent.get()) {
            // Negative speed plays the sprint pose backwards, toward its beginning.
            setSpeed(poses, "RifleSprinting", -1.5f);
            if (PistolSprintAnim) setSpeed(poses, "PistolSprinting", -1.5f);
        }
        if (engine::Animation* clips = WeaponAnimationComponent.get()) {
            setSpeed(clips, "Fire", fireAnimSpeed);
            setSpeed(clips, "Ready", readyAnimSpeed);
            setSpeed(clips, "Reload", reloadAnimSpeed);
            if (isBulletByBullet()) setSpeed(clips, "Neutral", 1.5f);
        }
        initialSilentShots = silentShots;
        ammo = std::clamp(ammo, 0, std::max(maxAmmo, 0));
        // A 0 may remain here; Reload raises it to at least one bullet per step.
        bulletsToReload = std::clamp(bulletsToReload, 0, std::max(bulletsPerClip, 0));
        recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
    }

    // 11.
    // The bow keeps the fire button; the grenade never shows it (its own button throws it).
    if (dropNameIs("Pickup_Bow"))
        if (InputControl* input = InputComponent.get())
            if (engine::SceneObject* button = input->FireButton.get()) button->setActive(true);
}

// Works in two parts. References, audio and firing state are refreshed on each call; the draw
// itself, from step 7 on, happens only if the checks of step 6 let it through.
void WeaponBehavior::InitializeWeapon() {
    // 1-2.
    gatherRig(*this);
    if (engine::SceneObject* mesh = weaponMesh.get())
        WeaponAnimationComponent = mesh->getComponent<engine::Animation>();
    gatherAudio(*this, true);

    // 3.
    pullAnimState = releaseAnimState = fireOnReleaseState = false;
    // Clears a half-finished pull or charge, so it does not carry over into the next use.
    fireHoldTimer = fireHoldMult = 0.0f;
    firingPauseMinimumTime = fireRate;
    gatherCapsule(*this);

    // 4.
    if (!unarmed && !doReload && !nonReloadWeapon && ammo <= 0) setHideWeapon(*this, true);

    // 5.
    if (useLight) applyLightState();

    // 6.
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    if (unarmed) return;
    // An empty weapon that cannot be reloaded is drawn only if it has a melee swing.
    if (ammo <= 0 && !doReload && !(meleeSwingDelay > 0.0f)) return;
    if (time().timeSinceLevelLoad <= kNoReadyAfterLoad) return;
    // Without a weapon switch in progress, startTime and readyTimeAmt stay as they are and ready()
    // answers as before.
    if (!inventory || !inventory->switching) return;

    // 7.
    stopRoutine("Reload");
    // Reload clears this flag only after its wait, so a routine stopped during the wait would
    // leave it set and CheckForReload would refuse from then on.
    setSightsReloading(*this, false);
    startTime = now();
    gunAngles = gunAnglesTarget;
    object().transform().setLocalRotation(engine::eulerToQuat(gunAngles));

    // 8.
    engine::Animation* clips = WeaponAnimationComponent.get();
    if (clips && (fireOnRelease || isBulletByBullet())) {
        clips->playAutomatically = true;
        // Puts both clips at their end, so the weapon shows neither a half-played draw nor a
        // half-played shot. The full draw below rewinds Ready again; the offhand throw leaves it
        // finished.
        setNormalizedTime(clips, "Ready", 1.0f);
        setNormalizedTime(clips, "Fire", 1.0f);
    }

    // 9.
    if (isOffhandThrow) {
        // The flag serves for one draw only. A readyTime of 0.6 with a modifier of 0.5 makes the
        // weapon ready after 0.3 seconds, without the ready sound or clip.
        isOffhandThrow = false;
        readyTimeAmt = readyTime * offhandThrowReadyMod;
        return;
    }

    // 10.
    readyTimeAmt = readyTime;
    if (engine::AudioSource* source = otherfx.get()) playAtMusicVolume(*source, readySnd);
    // During an offhand throw the sound above still plays, but the clip does not.
    if (clips && !inventory->offhandThrowActive && clips->state("Ready")) {
        clips->rewind("Ready");
        setSpeed(clips, "Ready", readyAnimSpeed);
        clips->crossFade("Ready", 0.35f);
    }
}

}  // namespace game
