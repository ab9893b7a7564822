/*
 * Moves the player between weapon objects held in numbered slots, using a timed routine. Input
 * read in update() and calls from elsewhere both go through selectWeapon(), which replaces a
 * running routine with a new one. The routine lowers the weapon in hand, waits, lets makeCurrent()
 * swap the objects, and waits again while the new one comes up. `switching` is set from the start
 * of the routine to its end; update() ignores input meanwhile, and WeaponPivot reads the flag to
 * dip the holder. Slot lookups go through weaponAt(), so a bad index, an empty slot and an object
 * without a Weapon all come out as null.
 */
#include "kit/weapons/weapon_inventory.h"

#include "engine/core/scene_object.h"
#include "engine/time/clock.h"
#include "kit/player/input_intents.h"
#include "kit/player/movement_controller.h"
#include "kit/weapons/weapon.h"

namespace kit {

Weapon* WeaponInventory::weaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
    engine::SceneObject* object = weaponOrder[static_cast<std::size_t>(index)].get();
    return object ? object->getComponent<Weapon>() : nullptr;
}

void WeaponInventory::start() {
    // A reference that is already set is kept. This only fills in the reference: it neither
    // activates the object nor calls InitializeWeapon().
    if (!CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent = weaponAt(currentWeapon);
}

bool WeaponInventory::selectable(int index) const {
    const Weapon* weapon = weaponAt(index);
    return weapon && weapon->haveWeapon;
}

void WeaponInventory::update() {
    const InputIntents* intents = selectionIntents();
    // The base selectionIntents() returns null, so a subclass has to override it before input
    // selects anything. Input during a switch is skipped, not stored for later.
    if (!intents || switching) return;
    // Each branch returns, so "next" beats "previous", and both beat the number keys in the same
    // frame, even when cycle() finds no slot to go to.
    if (intents->selectNextPress || intents->mouseWheel > 0.0f) return cycle(1);
    if (intents->selectPrevPress || intents->mouseWheel < 0.0f) return cycle(-1);
    // Keys 1–9 pick slots 0–8, key 0 slot 9.
    const bool keys[] = {intents->selectWeap1Press, intents->selectWeap2Press, intents->selectWeap3Press,
                         intents->selectWeap4Press, intents->selectWeap5Press, intents->selectWeap6Press,
                         intents->selectWeap7Press, intents->selectWeap8Press, intents->selectWeap9Press,
                         intents->selectWeap0Press};
    // With several keys down the lowest eligible slot wins. Keys for slots past the end of the
    // list fail in selectable().
    for (int slot = 0; slot < 10; ++slot)
        if (keys[slot] && slot != currentWeapon && selectable(slot)) return selectWeapon(slot);
}

void WeaponInventory::cycle(int direction) {
    const int slots = static_cast<int>(weaponOrder.size());
    // Steps 1 to slots - 1 visit every slot but the current one. With no slots or just one the
    // loop does not run, so the modulo below cannot divide by zero.
    for (int step = 1; step < slots; ++step) {
        // C++ `%` keeps the sign of the left side, hence the second wrap. With 5 slots, current
        // slot 0 and direction -1, the first step gives -1 % 5 = -1, then -1 + 5 = 4, which is the
        // last slot.
        int slot = ((currentWeapon + direction * step) % slots + slots) % slots;
        const Weapon* weapon = weaponAt(slot);
        // `cycleSelect` limits cycling alone; a number key can still pick a held weapon that has
        // it off.
        if (weapon && weapon->cycleSelect && selectable(slot)) return selectWeapon(slot);
    }
}

void WeaponInventory::giveAllWeaponsAndAmmo() {
    for (std::size_t i = 0; i < weaponOrder.size(); ++i) {
        Weapon* weapon = weaponAt(static_cast<int>(i));
        if (!weapon) continue;
        weapon->haveWeapon = true;
        weapon->ammo = weapon->maxAmmo;
        if (weapon->doReload) weapon->bulletsLeft = weapon->bulletsPerClip;
    }
    countWeapons();
}

void WeaponInventory::countWeapons() {
    totalWeapons = 0;
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (Weapon* weapon = weaponAt(static_cast<int>(i)); weapon && weapon->haveWeapon && weapon->addsToTotalWeaps)
            ++totalWeapons;
}

void WeaponInventory::setHideWeapon(bool hide) {
    if (MovementController* walker = FPSWalkerComponent.get()) walker->hideWeapon = hide;
}

void WeaponInventory::selectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    // Checked before the running routine is stopped, so a request for a slot without a weapon
    // leaves a switch in progress alone. Whether the weapon is held is not checked here;
    // selectable() does that for the player's own choices.
    if (!weaponAt(index)) return;
    stopRoutine("SelectWeapon");
    startRoutine("SelectWeapon", selectionSequence(index, isOffhandThrow, endOffhandThrow));
}

engine::Routine WeaponInventory::selectionSequence(int index, bool isOffhandThrow, bool endOffhandThrow) {
    switching = true;
    if (isOffhandThrow) offhandThrowActive = true;
    Weapon* held = weaponAt(currentWeapon);
    // Choosing the current slot again, or having nothing visible in hand, skips the lowering. With
    // the default times a full switch waits 0.15 + 0.2 = 0.35 seconds, and one without lowering
    // 0.2.
    bool lowerFirst = index != currentWeapon && held && held->object().activeInHierarchy();
    if (lowerFirst) {
        setHideWeapon(true);
        co_await engine::seconds(lowerTime);
    }
    // The swap comes after the first wait so that the old object stays active while it goes down.
    makeCurrent(index, isOffhandThrow);
    co_await engine::seconds(raiseTime);
    if (endOffhandThrow) offhandThrowActive = false;
    switching = false;
}

void WeaponInventory::makeCurrent(int index, bool isOffhandThrow) {
    // The other slots are switched off before the new one comes on, so two weapons are not active
    // together. The chosen slot is left out, which spares a reselected weapon an off-and-on.
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (engine::SceneObject* object = weaponOrder[i].get(); object && static_cast<int>(i) != index)
            object->setActive(false);
    // Looked up afresh because the routine may have waited since selectWeapon() checked the slot.
    Weapon* weapon = weaponAt(index);
    if (!weapon) return;
    currentWeapon = index;
    weapon->object().setActive(true);
    CurrentWeaponBehaviorComponent = weapon;
    // The new weapon shows; its own set-up hides it again when it is empty.
    setHideWeapon(false);
    // The mark, like the unhiding above, has to come before InitializeWeapon(), so that the
    // weapon's set-up can read the one and override the other. It is passed on when false too, so
    // ordinary switches also reach the hook.
    markOffhandThrow(*weapon, isOffhandThrow);
    weaponBecameCurrent(*weapon);
    weapon->InitializeWeapon();
}

void WeaponInventory::describe(engine::Describe<WeaponInventory>& d) {
    d.field("weaponOrder", &WeaponInventory::weaponOrder);
    d.field("currentWeapon", &WeaponInventory::currentWeapon);
    d.field("totalWeapons", &WeaponInventory::totalWeapons);
    d.field("maxWeapons", &WeaponInventory::maxWeapons);
    d.field("grenadeWeapon", &WeaponInventory::grenadeWeapon);
    d.field("switching", &WeaponInventory::switching);
    d.field("offhandThrowActive", &WeaponInventory::offhandThrowActive);
    d.field("displayingGrenade", &WeaponInventory::displayingGrenade);
    d.field("pullGrenadeState", &WeaponInventory::pullGrenadeState);
    d.field("grenadeThrownState", &WeaponInventory::grenadeThrownState);
    d.field("sprintSwitchTime", &WeaponInventory::sprintSwitchTime);
    d.field("lowerTime", &WeaponInventory::lowerTime);
    d.field("raiseTime", &WeaponInventory::raiseTime);
    d.field("CurrentWeaponBehaviorComponent", &WeaponInventory::CurrentWeaponBehaviorComponent);
    d.field("ammoGuiObj", &WeaponInventory::ammoGuiObj);
    d.field("shadeColor", &WeaponInventory::shadeColor);
    d.field("sunLightObj", &WeaponInventory::sunLightObj);
    d.field("FPSWalkerComponent", &WeaponInventory::FPSWalkerComponent);
    d.method("giveAllWeaponsAndAmmo", &WeaponInventory::giveAllWeaponsAndAmmo);
    d.method("selectWeapon", &WeaponInventory::selectWeapon);
}

}  // namespace kit
