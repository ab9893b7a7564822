/*
 * Registers the weapon's settings and state under their names, along with one method. There is no
 * other logic here: the values are read elsewhere, for instance by GunSway, which takes its sway
 * and bob factors from the current weapon. A derived component can take the whole set over with
 * d.base<Weapon>(), as ExplosiveObject does with its own base.
 */
#include "kit/weapons/weapon.h"

#include "engine/core/scene_object.h"

namespace kit {

void Weapon::describe(engine::Describe<Weapon>& d) {
    d.field("zoomIsBlock", &Weapon::zoomIsBlock);
    // A share, not a flat amount: 0.75 stops 30 of a 40 point hit.
    d.field("blockDefenseAmt", &Weapon::blockDefenseAmt);
    d.field("onlyBlockMelee", &Weapon::onlyBlockMelee);
    // Being a cosine, a larger value means a narrower guard: 0.5 covers 60 degrees to either side,
    // 1 only straight ahead.
    d.field("blockCoverage", &Weapon::blockCoverage);
    d.field("blockSound", &Weapon::blockSound);
    d.field("hitCancelsBlock", &Weapon::hitCancelsBlock);
    // The default of -16 lies well before the start, so even at time zero 16 seconds seem to have
    // passed since a shot.
    d.field("shootStartTime", &Weapon::shootStartTime);
    // An interval, so a smaller value fires faster: 0.1 is ten shots a second.
    d.field("fireRate", &Weapon::fireRate);
    d.field("weaponNumber", &Weapon::weaponNumber);
    d.field("weaponDropObj", &Weapon::weaponDropObj);
    d.field("unarmed", &Weapon::unarmed);
    d.field("haveWeapon", &Weapon::haveWeapon);
    d.field("cycleSelect", &Weapon::cycleSelect);
    d.field("droppable", &Weapon::droppable);
    d.field("addsToTotalWeaps", &Weapon::addsToTotalWeaps);
    d.field("dropWillDupe", &Weapon::dropWillDupe);
    d.field("weaponMesh", &Weapon::weaponMesh);
    d.field("ammo", &Weapon::ammo);
    d.field("bulletsLeft", &Weapon::bulletsLeft);
    d.field("bulletsPerClip", &Weapon::bulletsPerClip);
    d.field("maxAmmo", &Weapon::maxAmmo);
    d.field("doReload", &Weapon::doReload);
    d.field("weaponUnzoomXPosition", &Weapon::weaponUnzoomXPosition);
    d.field("weaponUnzoomYPosition", &Weapon::weaponUnzoomYPosition);
    d.field("weaponUnzoomZPosition", &Weapon::weaponUnzoomZPosition);
    d.field("weaponZoomXPosition", &Weapon::weaponZoomXPosition);
    d.field("weaponZoomYPosition", &Weapon::weaponZoomYPosition);
    d.field("weaponZoomZPosition", &Weapon::weaponZoomZPosition);
    d.field("weaponBackstabXPosition", &Weapon::weaponBackstabXPosition);
    d.field("weaponBackstabYPosition", &Weapon::weaponBackstabYPosition);
    d.field("weaponBackstabZPosition", &Weapon::weaponBackstabZPosition);
    d.field("weaponSprintXPosition", &Weapon::weaponSprintXPosition);
    d.field("weaponSprintYPosition", &Weapon::weaponSprintYPosition);
    d.field("weaponSprintZPosition", &Weapon::weaponSprintZPosition);
    d.field("verticalDZUpper", &Weapon::verticalDZUpper);
    d.field("verticalDZLower", &Weapon::verticalDZLower);
    d.field("horizontalDZ", &Weapon::horizontalDZ);
    d.field("canZoom", &Weapon::canZoom);
    d.field("canJumpZoom", &Weapon::canJumpZoom);
    d.field("slomoBackstab", &Weapon::slomoBackstab);
    d.field("shootFromBlock", &Weapon::shootFromBlock);
    d.field("zoomFOV", &Weapon::zoomFOV);
    d.field("zoomFOVDz", &Weapon::zoomFOVDz);
    d.field("zoomSensitivity", &Weapon::zoomSensitivity);
    // Factors on GunSway's trail: 1 leaves it as set there, 0 stops it. The zoomed one replaces
    // this one while the sights are zoomed.
    d.field("swayAmountUnzoomed", &Weapon::swayAmountUnzoomed);
    d.field("swayAmountZoomed", &Weapon::swayAmountZoomed);
    // Scales GunSway's idleBreath when the player is not moving.
    d.field("idleSwayAmt", &Weapon::idleSwayAmt);
    d.field("swimIdleSwayAmt", &Weapon::swimIdleSwayAmt);
    d.field("zoomIdleSwayAmt", &Weapon::zoomIdleSwayAmt);
    d.field("pivotWhenZoomed", &Weapon::pivotWhenZoomed);
    d.field("verticalWeapon", &Weapon::verticalWeapon);
    // These four multiply GunSway's sprintBob and walkBob per axis, so they are factors, not
    // distances. Walking with walkBob 0.006 and a factor of 2 sways 0.012 sideways.
    d.field("sprintBobAmountX", &Weapon::sprintBobAmountX);
    d.field("sprintBobAmountY", &Weapon::sprintBobAmountY);
    d.field("walkBobAmountX", &Weapon::walkBobAmountX);
    d.field("walkBobAmountY", &Weapon::walkBobAmountY);
    d.field("zBobWalk", &Weapon::zBobWalk);
    d.field("zBobSprint", &Weapon::zBobSprint);
    d.field("pivotBob", &Weapon::pivotBob);
    d.field("pivotBobSpeed", &Weapon::pivotBobSpeed);
    d.field("strafeSideUnzoom", &Weapon::strafeSideUnzoom);
    d.field("strafeSideZoom", &Weapon::strafeSideZoom);
    d.field("strafeSideSprint", &Weapon::strafeSideSprint);
    d.field("pullBackAmt", &Weapon::pullBackAmt);
    d.field("kickBackAmtUnzoom", &Weapon::kickBackAmtUnzoom);
    d.field("kickBackAmtZoom", &Weapon::kickBackAmtZoom);
    d.field("showAimingCrosshair", &Weapon::showAimingCrosshair);
    d.field("showZoomedCrosshair", &Weapon::showZoomedCrosshair);
    d.field("randZkick", &Weapon::randZkick);
    // Doubles as a kind flag: zero marks a weapon that does not swing, so a swing weapon needs a
    // delay above zero.
    d.field("meleeSwingDelay", &Weapon::meleeSwingDelay);
    // The method is virtual, so a call through this pointer reaches the derived weapon's override.
    d.method("InitializeWeapon", &Weapon::InitializeWeapon);
}

}  // namespace kit
