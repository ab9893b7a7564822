/*
 * Works out which weapon to carry and writes the way to the mission as a list of taps; it presses
 * nothing itself. The saved preferences tell what is equipped and owned, the menu gives coins and
 * prices, and kPreferredWeapons ranks the candidates. The choice then decides whether the route
 * passes through the store.
 */
#include "app/autoplay/menu_route.h"

#include "engine/core/world.h"
#include "game/menus/main_menue.h"
#include "game/progress/pref_keys.h"

#include <iterator>
#include <string_view>

namespace autoplay {

namespace {
namespace prefs = game::prefs;

int catalogueIndex(std::string_view weapon) {
    for (std::size_t i = 0; i < std::size(prefs::kWeaponNames); ++i)
        if (prefs::kWeaponNames[i] == weapon) return static_cast<int>(i);
    return -1;
}

// Lower is better; an unlisted weapon ranks after the whole list, so any listed one beats it.
int preference(std::string_view weapon) {
    for (std::size_t i = 0; i < std::size(kPreferredWeapons); ++i)
        if (kPreferredWeapons[i] == weapon) return static_cast<int>(i);
    return static_cast<int>(std::size(kPreferredWeapons));
}
}  // namespace

std::vector<Tap> planMenuRoute(engine::World& world, const game::MainMenue& menu, int mission, std::string& bought) {
    const engine::PreferenceStore& store = world.prefs();
    std::string equipped(prefs::read(store, prefs::CurrentWeapon));
    if (equipped.empty()) equipped = "M1911";
    int coins = menu.Coins;

    // The best weapon we own or can pay for now.
    std::string choice = equipped;
    bool buy = false;
    for (const char* weapon : kPreferredWeapons) {
        // The list runs best first, so the search ends at the equipped weapon's rank. With the MP5
        // equipped, only Sniper, M4 and AK47 are tried.
        if (preference(weapon) >= preference(choice)) break;
        int index = catalogueIndex(weapon);
        bool owned = prefs::read(store, prefs::weaponOwned(weapon)) == 1;
        int price = index >= 0 && static_cast<std::size_t>(index) < menu.WeaponPrices.size()
                        ? menu.WeaponPrices[static_cast<std::size_t>(index)]
                        : -1;
        if (owned || (price >= 0 && price <= coins)) {
            choice = weapon;
            buy = !owned;
            break;
        }
    }

    std::vector<Tap> taps;
    int index = catalogueIndex(choice);
    if (buy) {
        bought = choice;
        taps.push_back({"StoreButton"});
        // One tap per step: catalogue index 3 needs three.
        for (int i = 0; i < index; ++i) taps.push_back({"NextButton"});  // the store opens on the first weapon
        taps.push_back({"BuyButton"});
        taps.push_back({"PlayWeaponVault"});
    } else {
        taps.push_back({"MainPlayButton"});
    }
    if (choice != equipped) taps.push_back({"EquipeButton" + std::to_string(index)});
    taps.push_back({"VaultPlayButton"});
    taps.push_back({"Level" + std::to_string(mission)});
    taps.push_back({"PlayButton"});
    return taps;
}

}  // namespace autoplay
