// FPSPlayer's use control: a short ray picks up or uses what the player
// looks at with a quick tap, chooses the pickup reticle, finds NPCs to
// command or backstab; a long ray sends following NPCs where the player
// points.

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/character_damage.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/npc/npc_brain.h"
#include "kit/npc/npc_hit_zone.h"
#include "kit/npc/npc_registry.h"
#include "kit/pickups/pickups.h"
#include "kit/player/camera_control.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_inventory.h"

namespace game {

namespace {
// Limits both parts of the quick-tap test in useRayStep.
constexpr float kTapSeconds = 0.4f;
constexpr float kBusyAfterSprint = 0.4f;
constexpr float kCommandRayLength = 500.0f;
constexpr float kCommandInterval = 0.5f;
constexpr float kThirdPersonRayOffset = 0.5f;
constexpr int kNpcLayer = 13;
constexpr int kGroundLayer = 0;
constexpr int kNpcGroundLayer = 10;

// The ray may strike the NPC's own object or one of its hit zones, so a zone is followed to the
// brain it belongs to. Returns null when neither is there.
kit::NpcBrain* npcBrainOf(engine::SceneObject& object) {
    if (auto* brain = object.getComponent<kit::NpcBrain>()) return brain;
    if (auto* zone = object.getComponent<kit::NpcHitZone>()) return zone->AIComponent.get();
    return nullptr;
}

// Health kept by a CharacterDamage on the same object takes precedence; the brain's own hitPoints
// count only without one.
bool npcAlive(const kit::NpcBrain& brain) {
    if (auto* damage = brain.object().getComponent<CharacterDamage>()) return damage->hitPoints > 0.0f;
    return brain.hitPoints > 0.0f;
}
}  // namespace

// Turns the held intent into press and release times. useState remembers the last state, so each
// time is stored once per press and not on every frame of a hold.
void FPSPlayer::useTimingStep() {
    auto* input = InputComponent.get();
    if (input && input->useHold) {
        if (!useState) {
            usePressTime = now();
            // Remembers what the last ray hit when the control went down. A pickup needs the same
            // collider under the ray later, so a press begun on one item cannot take another.
            objToPickup = lastHitCollider_;
            useState = true;
        }
    } else {
        if (useState) {
            useReleaseTime = now();
            useState = false;
        }
        pressButtonUpState = false;
    }
}

// True while the player is reloading, switching weapons, carrying an object, or moving with canRun
// set, and for a short time after a sprint: one that stopped at 10.0 keeps the ray busy through
// 10.4.
bool FPSPlayer::useRayBusy() const {
    const kit::Weapon* w = heldWeapon();
    const auto* behavior = dynamic_cast<const WeaponBehavior*>(w);
    const auto* sights = IronsightsComponent.get();
    const auto* inventory = PlayerWeaponsComponent.get();
    const auto* walker = FPSWalkerComponent.get();
    return (sights && sights->reloading) || (behavior && behavior->lastReload) || (inventory && inventory->switching) ||
           (walker && walker->holdingObject) || (walker && walker->canRun && walker->inputY != 0.0f) ||
           (walker && now() <= walker->sprintStopTime + kBusyAfterSprint);
}

// A miss clears the whole hit, so nothing later reads an object from an earlier frame.
void FPSPlayer::keepHit(bool found) {
    if (!found) hit = {};
    lastHitCollider_ = found ? hit.collider : nullptr;
}

// Casts the short ray and branches on the result: a miss may become a follower order through the
// long ray, a Usable target may be picked up, and an NPC may be commanded or marked for a
// backstab. Each path that gets past the busy check also settles canBackstab, so a stale true
// cannot linger.
void FPSPlayer::useRayStep() {
    auto* input = InputComponent.get();
    auto* walker = FPSWalkerComponent.get();
    bool useHold = input && input->useHold;
    if (useRayBusy()) {
        canBackstab = false;
        if (crosshairTextureState) UpdateReticle(true);
        return;
    }
    auto* cameraObject = mainCamTransform.get();
    if (!cameraObject) return;
    const kit::Weapon* w = heldWeapon();
    const auto* behavior = dynamic_cast<const WeaponBehavior*>(w);
    const auto* control = CameraControlComponent.get();
    bool thirdPerson = control && control->thirdPersonActive;
    engine::Transform& cam = cameraObject->transform();
    glm::vec3 from = cam.position();
    // A WeaponBehavior supplies its own look direction, which can differ from the camera's; other
    // weapons use the camera's forward.
    glm::vec3 along = behavior ? behavior->weaponLookDirection : cam.forward();
    if (thirdPerson) {
        // In third person the start moves ahead by the camera's distance, so the ray does not
        // spend its reach on the gap behind the player. With distances of 0 and 3 it starts 3.5 in
        // front of the camera.
        from += cam.forward() * (control->zoomDistance + control->currentDistance + kThirdPersonRayOffset);
        along = cam.forward();
    }
    engine::PhysicsWorld& physics = engine::physicsOf(world());
    auto mask = static_cast<engine::LayerMask>(rayMask);
    // Reach follows the height modifier, and without a walker it is reachDistance alone.
    float reach = reachDistance + (walker ? walker->playerHeightMod : 0.0f);
    bool found = physics.raycast(from, along, reach, mask, hit);
    keepHit(found);

    if (!found) {
        canBackstab = false;
        if (crosshairTextureState) UpdateReticle(true);
        // At most one order each half second; until then the long ray is not even cast.
        if (now() > moveCommandedTime + kCommandInterval) {
            glm::vec3 longFrom = cam.position();
            glm::vec3 longAlong = thirdPerson ? cam.forward() : along;
            if (physics.raycast(longFrom, longAlong, kCommandRayLength, mask, hit2)) {
                int layer = hit2.object ? hit2.object->layer() : -1;
                // Only ground layers accept an order, so pointing at a far wall or creature on
                // another layer sends nobody.
                if ((layer == kNpcGroundLayer || layer == kGroundLayer) && pickUpBtnState && useHold) {
                    if (auto* registry = NPCRegistryComponent.get()) registry->MoveFolowingNpcs(hit2.point);
                    moveCommandedTime = now();
                    // Spends the press, so holding the control does not repeat the order once the
                    // interval has passed.
                    pickUpBtnState = false;
                }
            } else {
                hit2 = {};
            }
        }
        return;
    }

    engine::SceneObject& target = *hit.object;
    kit::NpcBrain* brain = target.layer() == kNpcLayer ? npcBrainOf(target) : nullptr;
    // A positive swing delay is what counts as a melee weapon here. The backstab also needs the
    // player behind the NPC and the NPC still alive.
    if (w && w->meleeSwingDelay > 0.0f && brain) {
        AIComponent = brain;
        canBackstab = brain->playerIsBehind && npcAlive(*brain);
    } else {
        canBackstab = false;
    }

    if (target.compareTag("Usable")) {
        // After a release the press time is the earlier one, so the difference is negative and
        // passes. While the control is still down the difference is the gap since the previous
        // release, usually longer than 0.4, so the pickup waits for the release. Pressed at 10.0
        // and released at 10.2, it goes through; released at 10.5, it is too late.
        if (pickUpBtnState && usePressTime - useReleaseTime < kTapSeconds && now() < usePressTime + kTapSeconds &&
            objToPickup.get() == hit.collider) {
            engine::Value user = engine::Value::fromObject(&object());
            hit.collider->object().sendUpwards("PickUpItem", user);
            // The pickup may be gone now; the kept hit must not point at it.
            if (auto* collider = lastHitCollider_.get()) collider->object().sendUpwards("ActivateObject");
            pickUpBtnState = false;
            if (walker) walker->cancelSprint = true;
            // Moves the press far into the past, so the same tap cannot pass the time test again.
            usePressTime = -8.0f;
            objToPickup = nullptr;
        }
        // Skipped right after a pickup, because the target may no longer exist.
        if (pickUpBtnState) chooseUsableReticle(target);
        UpdateReticle(false);
        return;
    }

    // Looking at something that is not usable drops the item remembered at the press, so returning
    // to it needs a new press.
    objToPickup = nullptr;
    if (brain) {
        AIComponent = brain;
        // Only an enabled brain of faction 1 that follows on use can be commanded; any other NPC
        // gets the normal reticle.
        if (brain->factionNum == 1 && brain->followOnUse && brain->enabled()) {
            pickupTex = pickupReticle;
            UpdateReticle(false);
            if (pickUpBtnState && useHold) {
                brain->CommandNPC();
                pickUpBtnState = false;
                if (walker) walker->cancelSprint = true;
            }
        } else {
            UpdateReticle(true);
        }
    } else if (crosshairTextureState) {
        UpdateReticle(true);
    }
}

// Checks the parents for a weapon, then health, then ammo, and the first kind found decides. A
// pickup without a picture of its own uses the general pickup reticle.
void FPSPlayer::chooseUsableReticle(engine::SceneObject& usable) {
    auto own = [&](const std::shared_ptr<engine::Picture>& special) { return special ? special : pickupReticle; };
    if (auto* pickup = usable.getComponentInParent<kit::WeaponPickup>()) {
        const auto* inventory = PlayerWeaponsComponent.get();
        const kit::Weapon* weapon = inventory ? inventory->weaponAt(pickup->weaponNumber) : nullptr;
        std::shared_ptr<engine::Picture> ownReticle = own(pickup->weaponPickupReticle);
        if (!weapon || !inventory) {
            pickupTex = ownReticle;
        } else if (inventory->totalWeapons == inventory->maxWeapons && weapon->addsToTotalWeaps &&
                   !weapon->haveWeapon && !weapon->dropWillDupe) {
            pickupTex = useSwapReticle ? swapReticle : ownReticle;
        } else if (weapon->haveWeapon || weapon->dropWillDupe) {
            // An owned weapon shows the no-pickup reticle, unless the pickup is one that is
            // removed on use.
            pickupTex = pickup->removeOnUse ? ownReticle : noPickupReticle;
        } else {
            pickupTex = ownReticle;
        }
    } else if (auto* health = usable.getComponentInParent<kit::HealthPickup>()) {
        pickupTex = own(health->healthPickupReticle);
    } else if (auto* ammo = usable.getComponentInParent<kit::AmmoPickup>()) {
        pickupTex = own(ammo->ammoPickupReticle);
    } else {
        pickupTex = pickupReticle;
    }
}

}  // namespace game
