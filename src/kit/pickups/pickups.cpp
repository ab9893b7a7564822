/*
 * Turns one "PickUpItem" call into an effect on the user. PickUpItem does the shared work, and the
 * giveTo of the concrete pickup applies the effect and decides whether the pickup was taken.
 * Weapon and ammunition pickups find their target through the inventory on the user or its
 * children, while health goes out as a message.
 */
#include "kit/pickups/pickups.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_inventory.h"

#include <algorithm>

namespace kit {

WeaponInventory* Pickup::inventoryOf(engine::SceneObject& user) {
    return user.getComponentInChildren<WeaponInventory>();
}

void Pickup::PickUpItem(engine::Ref<engine::SceneObject> user) {
    engine::SceneObject* who = user.get();
    // A refusal leaves here, before the count, the sound and the removal, so the pickup stays
    // usable.
    if (!who || !giveTo(*who)) return;
    ++timesUsed;
    if (auto* source = who->getComponent<engine::AudioSource>(); source && pickupSound)
        source->playOneShot(pickupSound);
    if (removeOnUse) world().destroy(object());
}

void Pickup::describe(engine::Describe<Pickup>& d) {
    d.field("removeOnUse", &Pickup::removeOnUse);
    d.field("pickupSound", &Pickup::pickupSound);
    d.field("timesUsed", &Pickup::timesUsed);
    d.method("PickUpItem", &Pickup::PickUpItem);
}

bool WeaponPickup::giveTo(engine::SceneObject& user) {
    WeaponInventory* inventory = inventoryOf(user);
    Weapon* weapon = inventory ? inventory->weaponAt(weaponNumber) : nullptr;
    if (!weapon) return false;
    // A weapon already owned yields one clip instead, capped: 95 rounds plus a clip of 30 with a
    // maximum of 120 gives 120.
    if (weapon->haveWeapon) {
        weapon->ammo = std::min(weapon->maxAmmo, weapon->ammo + weapon->bulletsPerClip);
    } else {
        weapon->haveWeapon = true;
        inventory->selectWeapon(weaponNumber);
    }
    return true;
}

void WeaponPickup::describe(engine::Describe<WeaponPickup>& d) {
    d.base<Pickup>();
    d.field("weaponNumber", &WeaponPickup::weaponNumber);
}

bool HealthPickup::giveTo(engine::SceneObject& user) {
    // The player's own healing decides the ceiling and the display.
    user.send("HealPlayer", engine::Value::fromFloat(healAmt));
    // Nothing is read back from the message, so the pickup counts as used whatever the healing
    // did.
    return true;
}

void HealthPickup::describe(engine::Describe<HealthPickup>& d) {
    d.base<Pickup>();
    d.field("healAmt", &HealthPickup::healAmt);
}

bool AmmoPickup::giveTo(engine::SceneObject& user) {
    WeaponInventory* inventory = inventoryOf(user);
    Weapon* weapon = inventory ? inventory->weaponAt(weaponNumber) : nullptr;
    // A full reserve refuses the pickup, so it is not used up for nothing.
    if (!weapon || weapon->ammo >= weapon->maxAmmo) return false;
    weapon->ammo = std::min(weapon->maxAmmo, weapon->ammo + ammoToAdd);
    return true;
}

void AmmoPickup::describe(engine::Describe<AmmoPickup>& d) {
    d.base<Pickup>();
    d.field("weaponNumber", &AmmoPickup::weaponNumber);
    d.field("ammoToAdd", &AmmoPickup::ammoToAdd);
}

}  // namespace kit
