#pragma once
// WeaponBehavior: the component on every weapon object under the weapon
// holder. One class serves every weapon; its parameters make it a pistol, a
// shotgun, a rifle or the grenade. Its set-up lives in weapon_setup.cpp, the
// frame update in weapon_update*.cpp, firing in weapon_fire.cpp, shot casting
// in weapon_cast.cpp, hits in weapon_hit.cpp; reload, shells, kick, flash,
// roll, shading and flashlight in the mechanics files (weapon_reload.cpp,
// weapon_kick_flash.cpp, weapon_roll_shading.cpp, weapon_flashlight.cpp).

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/physics/raycast_hit.h"
#include "kit/weapons/weapon.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AudioSource;
class CapsuleCollider;
class Light;
class MeshRenderer;
class RigidBody;
}  // namespace engine

namespace kit {
class AmmoDisplay;
class CameraControl;
class MouseLook;
class MovementController;
class SightsController;
class WeaponEffects;
class WeaponPivot;
}  // namespace kit

namespace game {

class ExtraWork;
class FPSPlayer;
class InputControl;
class PlayerWeapons;

class WeaponBehavior : public kit::Weapon {
    DH_COMPONENT(WeaponBehavior)
public:
    WeaponBehavior();

    // ---- identity and references (weaponNumber, weaponDropObj, unarmed,
    // haveWeapon..dropWillDupe and weaponMesh live in kit::Weapon) ----
    engine::Ref<engine::SceneObject> HeadshotImg;  // template of the "HEADSHOT" badge
    engine::Ref<engine::SceneObject> HEAD;         // destroyed on a headshot
    engine::Ref<engine::SceneObject> shotOrigin;
    engine::Ref<engine::SceneObject> muzzleFlash;
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::SceneObject> weaponObj;
    engine::Ref<engine::SceneObject> myTransform;
    engine::Ref<engine::SceneObject> mainCamTransform;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<kit::MovementController> FPSWalkerComponent;
    engine::Ref<kit::SightsController> IronsightsComponent;
    engine::Ref<kit::MouseLook> MouseLookComponent;
    engine::Ref<kit::CameraControl> CameraControlComponent;
    engine::Ref<kit::WeaponEffects> WeaponEffectsComponent;
    engine::Ref<kit::WeaponPivot> WeaponPivotComponent;
    engine::Ref<engine::Component> VisibleBodyComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<engine::Animation> AnimationComponent;        // sprint poses, on this object
    engine::Ref<engine::Animation> WeaponAnimationComponent;  // weapon clips, on weaponMesh
    engine::Ref<engine::Animation> CameraAnimationComponent;  // camera shakes, on the main camera
    engine::Ref<engine::SceneObject> ammoGuiObj;
    engine::Ref<kit::AmmoDisplay> AmmoText1;
    std::vector<engine::Ref<kit::AmmoDisplay>> AmmoText2;
    engine::Ref<engine::CapsuleCollider> capsule;
    int bulletMask = 0;  // layers shots, melee casts and shading casts can hit
    int liquidMask = 0;  // bulletMask without layer 18, for the cast on through water

    // ---- ammunition (ammo, bulletsLeft, bulletsPerClip, maxAmmo, doReload live in kit::Weapon) ----
    int bulletsToReload = 50;
    bool nonReloadWeapon = false;
    bool meleeIfNoAmmo = false;
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;
    int bulletsJustFired = 0;

    // ---- damage and reach ----
    int damage = 10;
    float damageAmt = 0.0f;
    int force = 200;
    float range = 100.0f;
    float rangeAmt = 0.0f;

    // ---- firing (fireRate and shootStartTime live in kit::Weapon) ----
    int projectileCount = 1;
    int hitCount = 0;
    bool semiAuto = false;
    bool burstFire = false;
    bool burstAndAuto = false;
    bool fireModeSelectable = false;
    int burstShots = 3;
    bool semiState = false;
    bool burstState = false;
    bool burstHold = false;
    bool fireModeState = false;
    int burstShotsFired = 0;
    float shotSpread = 0.0f;
    float shotSpreadAmt = 0.0f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float aimDirRecoilIncrease = 2.0f;
    bool silentShots = false;
    bool initialSilentShots = false;
    bool fireableUnderwater = true;
    bool useWeaponKick = true;
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    glm::vec3 lookDirection{0.0f};
    glm::vec3 weaponLookDirection{0.0f, 0.0f, 1.0f};
    struct ViewRay {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    } weaponRay;
    float shotOriginDist = 0.5f;
    double nextFireTime = 0.0;
    double lastFireTime = 0.0;
    double schedulingTime = 0.1;
    double firingPauseMinimumTime = 0.05;
    float firePitch = 1.0f;
    bool curAutofireAsource = false;
    bool shooting = false;
    bool canShoot = true;
    bool cantFireState = false;
    bool waterFireState = false;

    // ---- projectiles ----
    int projectilePoolIndex = 0;
    float projSpawnForward = 0.5f;
    float projectileForce = 0.0f;
    bool pullProjectileForce = false;
    float minimumProjForce = 1.5f;
    float projRotUp = 0.0f;
    float projRotSide = 0.0f;
    float fuseTime = 2.0f;
    engine::Ref<engine::SceneObject> projectile;
    engine::Ref<engine::RigidBody> projBody;
    float projectileForceAmt = 0.0f;

    // ---- draw and release ----
    bool fireOnRelease = false;
    float pullTime = 0.5f;
    float releaseTime = 0.5f;
    float pullTimer = 0.5f;
    float releaseTimer = 0.5f;
    float maxHoldTime = 3.0f;
    float fireHoldTimer = 0.0f;
    float fireHoldMult = 0.0f;
    bool pullAnimState = false;
    bool releaseAnimState = false;
    bool fireOnReleaseState = false;
    bool doReleaseFire = false;
    float PullAnimSpeed = 1.0f;
    bool doCamPullAnim1 = false;
    bool doCamPullAnim2 = false;
    bool doCamReleaseAnim1 = false;
    bool doCamReleaseAnim2 = false;
    float CamPullAnim1speed = 1.0f;
    float CamPullAnim2speed = 1.0f;
    float CamReleaseAnim1speed = 1.0f;
    float CamReleaseAnim2speed = 1.0f;

    // ---- melee (meleeSwingDelay lives in kit::Weapon) ----
    bool offhandMeleeAttack = false;
    float meleeAttackTime = 0.3f;
    float offhandMeleeDelay = 0.15f;
    float offhandMeleeRange = 1.5f;
    float offhandMeleeDamage = 100.0f;
    bool allowDownwardMelee = true;
    float meleeAnimSpeed = 1.0f;
    float lastMeleeTime = 0.0f;
    bool meleeActive = false;
    bool meleeBlendState = false;
    bool swingSide = false;

    // ---- reload and readiness ----
    float reloadTime = 1.75f;
    float reloadAnimSpeed = 1.15f;
    float shellRldAnimSpeed = 0.7f;
    float reloadLastTime = 1.2f;
    float reloadStartTime = 0.0f;
    float reloadEndTime = 0.0f;
    float reloadLastStartTime = 0.0f;
    bool lastReload = false;
    bool sprintReloadState = false;
    float readyTime = 0.6f;
    float readyAnimSpeed = 1.0f;
    float offhandThrowReadyMod = 0.4f;
    float readyTimeAmt = 0.0f;
    float startTime = 0.0f;
    bool isOffhandThrow = false;
    float recoveryTime = 0.0f;
    float recoveryTimeAmt = 0.0f;
    bool sprintState = false;
    bool sprintAnimState = false;
    bool hideAnimState = false;
    bool PistolSprintAnim = false;

    // ---- animation speeds ----
    float fireAnimSpeed = 1.0f;
    float fireAnimFadeSpeed = 0.35f;

    // ---- recoil ----
    float kickUp = 7.0f;
    float kickSide = 2.0f;
    float kickRoll = 15.0f;
    float kickUpAmt = 20.0f;
    float kickSideAmt = 20.0f;
    float kickRollAmt = 20.0f;
    glm::quat kickRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool useViewClimb = false;
    float viewClimbUp = 1.0f;
    float viewClimbSide = 1.0f;
    float viewClimbRight = 0.75f;
    float viewKickIncrease = 1.75f;

    // ---- muzzle flash ----
    float muzzleFlashReduction = 6.5f;
    engine::Color muzzleFlashColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Ref<engine::SceneObject> muzzleLightObj;
    float muzzleLightDelay = 0.1f;
    float muzzleLightReduction = 100.0f;
    engine::Ref<engine::MeshRenderer> muzzleRendererComponent;
    engine::Ref<engine::Light> muzzleLightComponent;

    // ---- shell ejection ----
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    engine::Ref<engine::SceneObject> shellEjectPosition;
    engine::Ref<engine::SceneObject> shellEjectPositionZoom;
    glm::vec3 shellEjectPos{0.0f};
    engine::Ref<engine::SceneObject> shell;
    glm::vec3 shellScale{1.0f, 1.0f, 1.0f};
    float shellEjectDelay = 0.0f;
    float shellForce = 0.2f;
    float shellUp = 0.75f;
    float shellSide = 1.0f;
    float shellForward = 0.1f;
    glm::vec3 shellEjectDirection{0.0f};
    float shellRotateUp = 0.25f;
    float shellRotateSide = 0.25f;
    int shellDuration = 5;

    // ---- audio ----
    std::vector<engine::Ref<engine::AudioSource>> aSources;
    engine::Ref<engine::AudioSource> firefx;   // source 0, also autoFireAsource1
    engine::Ref<engine::AudioSource> otherfx;  // source 1
    engine::Ref<engine::AudioSource> autoFireAsource1;
    engine::Ref<engine::AudioSource> autoFireAsource2;  // source 2
    engine::Ref<engine::AudioClip> fireSnd;
    engine::Ref<engine::AudioClip> meleeSnd;
    engine::Ref<engine::AudioClip> reloadSnd;
    engine::Ref<engine::AudioClip> reloadLastSnd;
    engine::Ref<engine::AudioClip> noammoSnd;  // also the fire-mode and flashlight click
    engine::Ref<engine::AudioClip> readySnd;
    engine::Ref<engine::AudioClip> pullSnd;

    // ---- weapon roll ----
    bool doWeaponRoll = true;
    float rollSmoothSpeed = 0.15f;
    float rollSwayAmt = 30.0f;
    float zoomRollBob = 6.0f;
    float walkRollBob = 1.5f;
    float sprintRollBob = 3.5f;
    float strafeRoll = 0.5f;
    float blockRoll = 30.0f;
    float backstabRoll = 30.0f;
    float rollRot = 0.0f;
    float rollVel = 0.0f;
    float rollNeutralAngle = 0.0f;
    float rollBobAmt = 0.0f;
    float rollSmoothSpeedAmt = 0.0f;
    float initialRollAngle = 0.0f;
    float strafeSmoothed = 0.0f;
    float weapRollAmt = 1.0f;

    // ---- gun angles ----
    glm::vec3 gunAnglesTarget{0.0f};
    glm::vec3 gunAngles{0.0f};
    glm::vec3 gunAngleVel{0.0f};

    // ---- weapon shading ----
    bool shadeWeapon = false;
    bool manualShadingMode = false;
    engine::Ref<engine::MeshRenderer> ignoreMeshShading;
    float updateInterval = 0.25f;
    bool shaded = false;
    float lastUpdate = 0.0f;
    glm::vec3 litPos{0.0f};
    engine::Ref<engine::SceneObject> sunLightObj;
    engine::Color shadeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color smoothedColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> materialList;  // a renderer is its own material

    // ---- flashlight ----
    bool useLight = false;
    bool lightOn = false;
    bool flipLightFacing = false;
    bool useZoomSwitch = false;
    engine::Ref<engine::SceneObject> lightBaseObj;
    engine::Ref<engine::SceneObject> lightConeMesh;
    engine::Ref<engine::Light> spot;
    engine::Ref<engine::Light> point;

    // ---- third-person view ----
    bool thirdpersonState = false;
    glm::vec3 initialWeaponMeshScale{1.0f};
    glm::vec3 weaponMeshInitalPos{0.0f};

    // ---- frame-local values of the update ----
    float horizontal = 0.0f;
    float vertical = 0.0f;

    // ---- set-up (weapon_setup.cpp) ----
    void start() override;
    void InitializeWeapon() override;

    // ---- frame update (weapon_update.cpp) ----
    void update() override;
    void CancelWeaponPull();

    // ---- firing and casting (weapon_fire.cpp, weapon_cast.cpp) ----
    void Fire();
    // Stops a running shot and makes this one: plays the clips and kick, takes
    // the bullet and casts every pellet. A melee strike waits its hit delay as
    // a routine; a gun shot runs to its end at once.
    void FireOneShot();
    glm::vec3 SprayDirection();
    void PlayerAltAutoFireSources(double playTime);
    void WeaponAutomaticallyFiringRaycast();

    // ---- hit resolution (weapon_hit.cpp) ----
    void HitObject(const engine::RaycastHit& hit, glm::vec3 dir, bool isSecondCast);

    // ---- mechanics call-outs (weapon_reload.cpp, weapon_kick_flash.cpp,
    // weapon_roll_shading.cpp, weapon_flashlight.cpp) ----
    engine::Routine Reload();
    bool CheckForReload() override;
    // Ejects the spent case now, or after shellEjectDelay through the pending queue.
    void SpawnShell();
    void WeaponKick();
    void MuzzFlash();
    // Frame step 6.1: fades the flash and the muzzle light.
    void muzzleFlashFade();
    // Frame step 3.5: dims the weapon in shade.
    void weaponShadingStep();
    // Start step 7: the materials that shading tints.
    void collectShadedMaterials();
    // After the rest angles: rolls and bobs the model.
    void weaponRollStep();
    // Frame step 8.
    void flashlightStep();
    // InitializeWeapon step 5.
    void applyLightState();

    // ---- mechanics ----
    // (randZkick, the roll of the last kick, lives in kit::Weapon: the gun sway reads it.)
    // Step 4 of a Reload sequence ran since CheckForReload started one: its answer.
    bool reloadBegan = false;
    // Cases waiting out shellEjectDelay: when each is due, on the scaled clock.
    // A fixed ring, so a shot allocates nothing; when full, the oldest goes at once.
    static constexpr int kPendingShellCapacity = 8;
    std::array<float, kPendingShellCapacity> pendingShellTimes{};
    int pendingShellFirst = 0;
    int pendingShellCount = 0;
    void ejectShell();
    // Frame step: ejects the delayed cases whose time has come.
    void ejectDueShells();
    // The mechanics' own fields and steps, added to the weapon's table (weapon_reload.cpp).
    static void describeMechanics(engine::Describe<WeaponBehavior>& d);

    static void describe(engine::Describe<WeaponBehavior>& d);

    // Helpers the weapon's files share.
    float now() const;
    double audioTime() const;
    float musicVolume() const;
    bool isBulletByBullet() const { return bulletsToReload != bulletsPerClip; }
    bool isMelee() const { return meleeSwingDelay != 0.0f; }
    bool dropNameIs(const char* name) const;
    // Plays a clip once on a source at "MusicValue" (volume scale 1 ÷ volume; silent at 0).
    void playAtMusicVolume(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip);
    bool ready() const;
    float sprintPoseTime() const;

private:
    void fireOneShotBody();
    engine::Routine meleeShot();
    void castPellets();
    void castPellet();
    glm::vec3 chestPoint() const;
    void aimFromChest(glm::vec3 aimPoint);
    void meleeCast();
    void gunCast();
    void projectileShot();
    void recover();
    void updateWeaponState();
    void superviseReload();
    void cancelReload();
    void sprintGate(bool& mayAct);
    void dryFireClick(bool mayAct);
    void fireModeSwitch();
    void sprintPose();
    void drawAndRelease();
    void quickMelee();
    void trigger();
    void burst();
    void restAngles();
    void writeAmmoDisplay();
    void headshot(engine::SceneObject& root, glm::vec3 dir, glm::vec3 attackerPos);
    void showHeadshotBadge();
    // The mission's rules, kept once found: the probe may ask every frame.
    ExtraWork* missionRules();

    engine::Ref<ExtraWork> missionRules_;
};

}  // namespace game
