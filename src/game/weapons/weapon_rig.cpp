/*
 * Finds the components around a weapon, stores references to them in the WeaponBehavior, and
 * answers small questions through those references. gatherRig has to run first, because
 * gatherAudio starts from the weaponObj it sets and gatherCapsule from the playerObj. The
 * accessors further down do no searching: they follow the stored references on each call and so
 * see the live state of the rig. A missing component is no error there; reads give a neutral value
 * and writes are dropped.
 */
#include "game/weapons/weapon_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/screen_overlay.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/camera_control.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon_effects.h"
#include "kit/weapons/weapon_pivot.h"

namespace game {

// Called from start and again from InitializeWeapon, so it must stand repetition. Most references
// are fetched anew, but a camera or weapon pivot that is already set is kept.
void gatherRig(WeaponBehavior& w) {
    engine::SceneObject& self = w.object();
    w.myTransform = self;
    if (!w.mainCamTransform) w.mainCamTransform = w.world().findWithTag("MainCamera");
    // The camera controller names the player and the weapon holder; without
    // one, the holder is this object's parent and the player the rig's top.
    kit::CameraControl* control = w.mainCamTransform ? w.mainCamTransform->getComponent<kit::CameraControl>() : nullptr;
    engine::SceneObject* holder = control && control->weaponObj ? control->weaponObj.get() : self.parent();
    engine::SceneObject* top = control && control->playerObj ? control->playerObj.get() : &self.root();
    w.weaponObj = holder;
    engine::SceneObject& player = *top;
    w.playerObj = player;
    w.FPSPlayerComponent = player.getComponent<FPSPlayer>();
    w.InputComponent = player.getComponent<InputControl>();
    w.FPSWalkerComponent = player.getComponent<kit::MovementController>();
    // An object at the top of its hierarchy has no parent, so holder may be null; the three
    // references below then keep their former values.
    if (holder) {
        w.PlayerWeaponsComponent = holder->getComponent<PlayerWeapons>();
        w.WeaponEffectsComponent = holder->getComponent<kit::WeaponEffects>();
        if (!w.WeaponPivotComponent) w.WeaponPivotComponent = holder->getComponentInParent<kit::WeaponPivot>();
    }
    w.IronsightsComponent = player.getComponent<kit::SightsController>();
    if (engine::SceneObject* camera = w.mainCamTransform.get()) {
        w.CameraControlComponent = camera->getComponent<kit::CameraControl>();
        // The mouse-look is expected on the camera's direct parent. If it sits elsewhere in the
        // player, WeaponKick finds it later through mouseLookOf.
        if (engine::SceneObject* pivot = camera->parent()) w.MouseLookComponent = pivot->getComponent<kit::MouseLook>();
    }
}

void gatherAudio(WeaponBehavior& w, bool initialize) {
    // Cleared first, so a repeated call does not list the sources twice.
    w.aSources.clear();
    engine::SceneObject* holder = w.weaponObj.get();
    if (!holder) return;
    std::vector<engine::AudioSource*> sources;
    holder->getComponents(sources);
    for (engine::AudioSource* s : sources) w.aSources.emplace_back(s);
    // With fewer than three sources the list is filled, but the named references, clips and
    // volumes stay as they were.
    if (sources.size() < 3) return;
    // Roles go by the order of the sources on the holder: the first plays shots, the second other
    // sounds such as reloading, and the first and third form the automatic-fire pair. Reordering
    // them on the object swaps the sounds.
    w.firefx = sources[0];
    w.otherfx = sources[1];
    w.autoFireAsource1 = sources[0];
    w.autoFireAsource2 = sources[2];
    sources[0]->clip = w.fireSnd;
    if (initialize) {
        sources[0]->spatialBlend = 0.0f;
        sources[0]->panStereo = 0.0f;
        sources[2]->clip = w.fireSnd;
    }
    float volume = w.musicVolume();
    sources[0]->volume = volume;
    sources[1]->volume = volume;
}

void gatherCapsule(WeaponBehavior& w) {
    if (engine::SceneObject* player = w.playerObj.get()) w.capsule = player->getComponent<engine::CapsuleCollider>();
}

// Fills a snapshot, so later changes in the controller do not reach it. A field added to
// WalkerState must be copied here as well, or it keeps whatever the caller's struct held.
void readWalker(const WeaponBehavior& w, WalkerState& out) {
    const kit::MovementController* walker = w.FPSWalkerComponent.get();
    if (!walker) {
        // Resets the whole struct, so a reused one carries nothing over. Without a controller the
        // player counts as standing still on the ground, with a height factor of 1.
        out = WalkerState{};
        return;
    }
    out.inputX = walker->inputX;
    out.inputY = walker->inputY;
    out.hideWeapon = walker->hideWeapon;
    out.lowerGunForClimb = walker->lowerGunForClimb;
    out.sprintActive = walker->sprintActive;
    out.sprintReload = walker->sprintReload;
    out.cancelSprint = walker->cancelSprint;
    out.moving = walker->moving;
    out.prone = walker->prone;
    out.crouched = walker->crouched;
    out.grounded = walker->grounded;
    out.jumping = walker->jumping;
    out.fallingDistance = walker->fallingDistance;
    out.forwardSprintOnly = walker->forwardSprintOnly;
    out.midPos = walker->midPos;
    out.standingCamHeight = walker->standingCamHeight;
    out.proneRisen = walker->proneRisen;
    out.holdingObject = walker->holdingObject;
    out.holdingBreath = walker->holdingBreath;
    out.lowerGunForSwim = walker->lowerGunForSwim;
    out.playerHeightMod = walker->playerHeightMod;
}

// Writes to the controller itself; a WalkerState read earlier does not change with it.
void setHideWeapon(WeaponBehavior& w, bool hide) {
    if (kit::MovementController* walker = w.FPSWalkerComponent.get()) walker->hideWeapon = hide;
}

// The flag lives in the sights controller. Reload sets and clears it, CheckForReload refuses to
// start while it is set, and InitializeWeapon clears it when it stops a reload.
bool sightsReloading(const WeaponBehavior& w) {
    const kit::SightsController* sights = w.IronsightsComponent.get();
    return sights && sights->reloading;
}
void setSightsReloading(WeaponBehavior& w, bool reloading) {
    if (kit::SightsController* sights = w.IronsightsComponent.get()) sights->reloading = reloading;
}
void setClimbMove(WeaponBehavior& w, float amount) {
    if (kit::SightsController* sights = w.IronsightsComponent.get()) sights->climbMove = amount;
}
float lookPitch(const WeaponBehavior& w) {
    const kit::MouseLook* look = w.MouseLookComponent.get();
    return look ? look->inputY : 0.0f;
}
// While this is true, WeaponKick leaves out the roll and the view climb.
bool dzAiming(const WeaponBehavior& w) {
    const kit::MouseLook* look = w.MouseLookComponent.get();
    return look && look->dzAiming;
}

// Without a camera controller the view counts as first person, so the kick and the muzzle flash
// still run.
bool thirdPerson(const WeaponBehavior& w) {
    const kit::CameraControl* camera = w.CameraControlComponent.get();
    return camera && camera->thirdPersonActive;
}
bool cameraRotating(const WeaponBehavior&) {
    return false;
}
float zoomDistance(const WeaponBehavior& w) {
    const kit::CameraControl* camera = w.CameraControlComponent.get();
    return camera ? camera->zoomDistance : 0.0f;
}
// Reload clears the player's zoomed flag as it begins, so this turns false from then on unless the
// flag is set again.
bool playerZoomed(const WeaponBehavior& w) {
    const FPSPlayer* player = w.FPSPlayerComponent.get();
    return player && player->zoomed;
}
// A missing player gives 0, which a caller cannot tell from a player with no hit points left.
float playerHitPoints(const WeaponBehavior& w) {
    const FPSPlayer* player = w.FPSPlayerComponent.get();
    return player ? player->hitPoints : 0.0f;
}

bool playerCanBackstab(const WeaponBehavior&) {
    return false;
}
void showProbeMarker(WeaponBehavior&, bool) {}

}  // namespace game
