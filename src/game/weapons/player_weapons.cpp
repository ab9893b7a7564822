/*
 * Ties the kit's weapon inventory to the game's player, input and saved ownership. At start it
 * finds its partners on the hierarchy's root, then selects the loadout weapon. The overrides
 * supply what the kit's selection asks for: where the intents come from, which slots may be
 * chosen, and what must be told about the new current weapon.
 */
#include "game/weapons/player_weapons.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"

namespace game {

// Null for an empty slot and also for a kit weapon that is not a WeaponBehavior, so callers test
// the result.
WeaponBehavior* PlayerWeapons::weaponBehaviorAt(int index) const {
    return dynamic_cast<WeaponBehavior*>(weaponAt(index));
}

WeaponBehavior* PlayerWeapons::currentWeaponBehavior() const {
    return dynamic_cast<WeaponBehavior*>(CurrentWeaponBehaviorComponent.get());
}

void PlayerWeapons::start() {
    kit::WeaponInventory::start();
    engine::SceneObject& holder = object();
    engine::SceneObject& top = holder.root();
    // References already set are kept; only the unset ones are looked up. This comes before the
    // loadout selection because weaponBecameCurrent reaches the player and the input through them.
    if (!FPSPlayerComponent) FPSPlayerComponent = top.getComponent<FPSPlayer>();
    if (!InputComponent) InputComponent = top.getComponent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = top.getComponent<kit::MovementController>();
    WeaponSelectionFunc();
    ShowGrenadeCount();
}

void PlayerWeapons::weaponBecameCurrent(kit::Weapon& weapon) {
    if (FPSPlayer* player = FPSPlayerComponent.get()) {
        player->WeaponBehaviorComponent = &weapon;
        // The sights zoom to this weapon's field of view and slow the look by its factor.
        if (kit::SightsController* sights = player->IronsightsComponent.get()) sights->weapon = &weapon;
    }
    // The on-screen fire button shows while firing is by hand: automatic
    // firing off, or the bow, which never fires by itself. The grenade never
    // shows it: its own button throws it.
    InputControl* input = InputComponent.get();
    if (!input) return;
    engine::SceneObject* button = input->FireButton.get();
    if (!button) return;
    // The kind of weapon is told by the name of its drop object; a weapon without one counts as
    // neither grenade nor bow.
    const engine::SceneObject* drop = weapon.weaponDropObj.get();
    bool grenade = drop && drop->name() == "Pickup_Grenade";
    bool bow = drop && drop->name() == "Pickup_Bow";
    // With automatic firing on, only the bow shows the button; with it off, every weapon but the
    // grenade does.
    button->setActive(!grenade && (!input->AutomaticFiring || bow));
}

const kit::InputIntents* PlayerWeapons::selectionIntents() const {
    return InputComponent.get();
}

// The base's check must come first: the lines after it index weaponOrder and use the slot's object
// directly. Ownership is saved under that object's name, so renaming a weapon object changes the
// key that is read.
bool PlayerWeapons::selectable(int index) const {
    if (!kit::WeaponInventory::selectable(index)) return false;
    const engine::SceneObject* object = weaponOrder[static_cast<std::size_t>(index)].get();
    return prefs::read(world().prefs(), prefs::weaponOwned(object->name())) != 0;
}

void PlayerWeapons::markOffhandThrow(kit::Weapon& weapon, bool isOffhandThrow) {
    // The flag is only ever raised here; a call with false leaves it as it was.
    if (auto* behavior = dynamic_cast<WeaponBehavior*>(&weapon); behavior && isOffhandThrow)
        behavior->isOffhandThrow = true;
}

void PlayerWeapons::describe(engine::Describe<PlayerWeapons>& d) {
    d.base<kit::WeaponInventory>();
    d.field("WeaponIndex", &PlayerWeapons::WeaponIndex);
    d.field("FPSPlayerComponent", &PlayerWeapons::FPSPlayerComponent);
    d.field("InputComponent", &PlayerWeapons::InputComponent);
    d.method("WeaponSelectionFunc", &PlayerWeapons::WeaponSelectionFunc);
    d.method("ChangeEquipeButtonColor", &PlayerWeapons::ChangeEquipeButtonColor);
    describeGrenade(d);
}

}  // namespace game
