#pragma once
// The kit's weapon: what the kit's own parts (inventory, sights, gun sway,
// weapon pivot, pickups, the player's vitals) read from the weapon in hand.
// The game's weapon component derives from it and adds its firing logic.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace kit {

class Weapon : public engine::Component {
    DH_COMPONENT(Weapon)
public:
    // ---- guard (read by the player's vitals) ----
    bool zoomIsBlock = false;      // zooming raises it as a guard instead of aiming
    float blockDefenseAmt = 0.0f;  // share of a blocked hit's damage that is stopped, 0..1
    bool onlyBlockMelee = false;
    float blockCoverage = 0.5f;  // cosine of the guarded cone's half-angle
    engine::Ref<engine::AudioClip> blockSound;
    bool hitCancelsBlock = false;   // a blocked hit knocks the guard down
    float shootStartTime = -16.0f;  // time since start of the last shot
    float fireRate = 0.1f;          // seconds between shots

    // ---- identity (read by the inventory, pickups and the player) ----
    int weaponNumber = 0;                            // slot in the inventory's weaponOrder
    engine::Ref<engine::SceneObject> weaponDropObj;  // pickup standing for it; its name tells the kind
    bool unarmed = false;
    bool haveWeapon = false;
    bool cycleSelect = true;
    bool droppable = true;
    bool addsToTotalWeaps = true;
    bool dropWillDupe = false;
    engine::Ref<engine::SceneObject> weaponMesh;  // the visible model

    // ---- ammunition (read by the inventory, the ammo display and pickups) ----
    int ammo = 150;       // reserve; for weapons without reload, the bullets themselves
    int bulletsLeft = 0;  // in the magazine
    int bulletsPerClip = 30;
    int maxAmmo = 999;
    bool doReload = true;  // false: every shot takes from ammo

    // ---- carried for the sights, gun sway and weapon pivot ----
    float weaponUnzoomXPosition = -0.02f;
    float weaponUnzoomYPosition = 0.0127f;
    float weaponUnzoomZPosition = 0.0f;
    float weaponZoomXPosition = -0.07f;
    float weaponZoomYPosition = 0.032f;
    float weaponZoomZPosition = 0.0f;
    float weaponBackstabXPosition = -0.07f;
    float weaponBackstabYPosition = 0.032f;
    float weaponBackstabZPosition = 0.0f;
    float weaponSprintXPosition = 0.075f;
    float weaponSprintYPosition = 0.0075f;
    float weaponSprintZPosition = 0.0f;
    float verticalDZUpper = 31.0f;
    float verticalDZLower = 12.0f;
    float horizontalDZ = 48.0f;
    bool canZoom = true;
    bool canJumpZoom = false;
    bool slomoBackstab = true;
    bool shootFromBlock = false;
    float zoomFOV = 55.0f;
    float zoomFOVDz = 53.0f;
    float zoomSensitivity = 0.3f;  // look speed factor while zoomed
    float swayAmountUnzoomed = 1.0f;
    float swayAmountZoomed = 1.0f;
    float idleSwayAmt = 1.0f;
    float swimIdleSwayAmt = 1.0f;
    float zoomIdleSwayAmt = 1.0f;
    bool pivotWhenZoomed = true;
    bool verticalWeapon = false;
    float sprintBobAmountX = 1.0f;
    float sprintBobAmountY = 1.0f;
    float walkBobAmountX = 1.0f;
    float walkBobAmountY = 1.0f;
    float zBobWalk = 0.5f;
    float zBobSprint = 0.5f;
    float pivotBob = 2.0f;
    float pivotBobSpeed = 1.0f;
    float strafeSideUnzoom = 0.5f;
    float strafeSideZoom = 0.2f;
    float strafeSideSprint = 0.2f;
    float pullBackAmt = 0.0f;
    float kickBackAmtUnzoom = -0.025f;
    float kickBackAmtZoom = -0.0175f;
    bool showAimingCrosshair = true;
    bool showZoomedCrosshair = false;
    float randZkick = 0.0f;  // roll of the last kick, read by the gun sway
    // Whether the weapon is a swing weapon (greater than 0: its hit delay).
    float meleeSwingDelay = 0.0f;

    // Called by the inventory's selection sequence each time the weapon becomes current.
    virtual void InitializeWeapon() {}
    // Asked by the movement controller when reload is pressed mid-sprint: starts a
    // reload if one may begin and tells whether it did (then the sprint ends).
    virtual bool CheckForReload() { return false; }

    static void describe(engine::Describe<Weapon>& d);
};

}  // namespace kit
