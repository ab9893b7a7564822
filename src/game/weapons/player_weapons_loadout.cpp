// The loadout's selection of the saved weapon, until the loadout's own file
// (game/menus/loadout_selection.cpp) takes these two operations over.
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/player_weapons.h"

#include <iterator>

namespace game {

void PlayerWeapons::WeaponSelectionFunc() {
    std::string_view name = prefs::read(world().prefs(), prefs::CurrentWeapon);
    for (std::size_t i = 0; i < std::size(prefs::kWeaponNames); ++i) {
        if (prefs::kWeaponNames[i] != name) continue;
        ChangeEquipeButtonColor(static_cast<int>(i));
        WeaponIndex = static_cast<int>(i);
    }
    giveAllWeaponsAndAmmo();
    selectWeapon(WeaponIndex);
    if (WeaponIndex >= static_cast<int>(weaponOrder.size())) WeaponIndex = 0;
}

void PlayerWeapons::ChangeEquipeButtonColor(int) {}

}  // namespace game
