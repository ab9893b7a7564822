#pragma once
// PlayerWeapons: the game's weapon inventory on the weapon holder. The kit
// base keeps the slots (`weaponOrder`, slot i = catalogue weapon i, the
// grenade in slot 6) and the selection sequence; this class hands each new
// current weapon to FPSPlayer and adds the loadout and the grenade button.

#include "engine/core/describe.h"
#include "kit/weapons/weapon_inventory.h"

namespace engine {
class Label;
}

namespace game {

class FPSPlayer;
class InputControl;
class WeaponBehavior;

class PlayerWeapons : public kit::WeaponInventory {
    DH_COMPONENT(PlayerWeapons)
public:
    int WeaponIndex = 1;  // slot of the loadout weapon
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<InputControl> InputComponent;

    // The weapon component of a slot, or null.
    WeaponBehavior* weaponBehaviorAt(int index) const;
    WeaponBehavior* currentWeaponBehavior() const;

    void start() override;

    // ---- loadout ----
    // Selects the saved loadout weapon ("CurrentWeapon"); called at the end of
    // start. Both live in game/menus/loadout_selection.cpp.
    void WeaponSelectionFunc();
    void ChangeEquipeButtonColor(int Index);

    // ---- grenade ----
    // The grenade button (grenade_button.cpp): one press switches to the
    // grenade, holds fire for its draw, lets go so it throws, and switches back.
    int CurrentWeaponIndex = 1;  // slot to return to after a throw
    engine::Ref<engine::Label> GrenadeCounterText;
    void GrenadeFireDownFunc();
    void Delay();
    void GrenadeFireUpFunc();
    void ActiveWeaponAfterGrenadeAgain();
    // Shows the grenade weapon's ammo; run after start has chosen the loadout.
    void ShowGrenadeCount();
    static void describeGrenade(engine::Describe<PlayerWeapons>& d);

    static void describe(engine::Describe<PlayerWeapons>& d);

protected:
    void weaponBecameCurrent(kit::Weapon& weapon) override;
    void markOffhandThrow(kit::Weapon& weapon, bool isOffhandThrow) override;
    const kit::InputIntents* selectionIntents() const override;
    // The level gives every weapon, so cycling and number keys also need the
    // weapon's ownership key; the loadout selection does not ask.
    bool selectable(int index) const override;
};

}  // namespace game
