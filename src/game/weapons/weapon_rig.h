#pragma once
// What the weapon reads from and writes into the player rig's kit parts
// (movement controller, sights, mouse-look, camera controller), gathered in
// one place so the weapon's rules read plain flags.

#include <glm/vec3.hpp>

namespace game {

class WeaponBehavior;

struct WalkerState {
    float inputX = 0.0f, inputY = 0.0f;
    bool hideWeapon = false, lowerGunForClimb = false;
    bool sprintActive = false, sprintReload = false, cancelSprint = false, moving = false;
    bool prone = false, crouched = false, grounded = true, jumping = false;
    float fallingDistance = 0.0f;
    bool forwardSprintOnly = false;
    float midPos = 0.0f, standingCamHeight = 0.0f;
    bool proneRisen = false, holdingObject = false, holdingBreath = false, lowerGunForSwim = false;
    float playerHeightMod = 1.0f;
};

// Step 1 of start and InitializeWeapon: this object, the camera, the player and the kit parts.
void gatherRig(WeaponBehavior& w);
// The weapon holder's audio sources; `initialize` adds InitializeWeapon's settings.
void gatherAudio(WeaponBehavior& w, bool initialize);
void gatherCapsule(WeaponBehavior& w);

void readWalker(const WeaponBehavior& w, WalkerState& out);
void setHideWeapon(WeaponBehavior& w, bool hide);
bool sightsReloading(const WeaponBehavior& w);
void setSightsReloading(WeaponBehavior& w, bool reloading);
void setClimbMove(WeaponBehavior& w, float amount);
float lookPitch(const WeaponBehavior& w);  // the mouse-look's vertical angle, degrees
bool dzAiming(const WeaponBehavior& w);
bool thirdPerson(const WeaponBehavior& w);
bool cameraRotating(const WeaponBehavior& w);
float zoomDistance(const WeaponBehavior& w);
bool playerZoomed(const WeaponBehavior& w);
float playerHitPoints(const WeaponBehavior& w);
bool playerCanBackstab(const WeaponBehavior& w);
// The automatic-fire probe's marks: the hit marker on and the crosshair off, or back.
void showProbeMarker(WeaponBehavior& w, bool onTarget);

}  // namespace game
