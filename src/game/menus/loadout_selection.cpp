// The level's start-up choice of weapon: PlayerWeapons puts the saved
// loadout weapon in hand and marks its equip button.

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "game/menus/menu_panels.h"
#include "game/player/fps_player.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/player_weapons.h"

#include <iterator>

namespace game {

namespace {
// As the scene writes it (0 to 255); the renderer clamps to 1.
constexpr engine::Color kEquipped{0.0f, 255.0f, 213.0f, 1.0f};
}  // namespace

void PlayerWeapons::WeaponSelectionFunc() {
    std::string_view name = prefs::read(world().prefs(), prefs::CurrentWeapon);
    for (std::size_t i = 0; i < std::size(prefs::kWeaponNames); ++i) {
        if (prefs::kWeaponNames[i] != name) continue;
        ChangeEquipeButtonColor(static_cast<int>(i));
        WeaponIndex = static_cast<int>(i);
    }
    giveAllWeaponsAndAmmo();
    // Clamped before the selection starts: a slot the inventory does not have would select nothing.
    if (WeaponIndex < 0 || WeaponIndex >= static_cast<int>(weaponOrder.size())) WeaponIndex = 0;
    selectWeapon(WeaponIndex);
}

void PlayerWeapons::ChangeEquipeButtonColor(int Index) {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || Index < 0) return;
    if (auto* button = menus::entry(player->EquipeButtons, static_cast<std::size_t>(Index)))
        if (auto* image = button->getComponent<engine::Image>()) image->color = kEquipped;
}

}  // namespace game
