// MainMenue's weapon store and loadout panel, and the ownership part of the
// menu's start.

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/menus/menu_panels.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/label_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

using menus::entry;
using menus::setShown;

namespace {
// Taken from the table of saved names, so the paging limits and bounds checks follow it. One slot
// number is used for names, specialities, prices, statistics, padlocks and overlays, so those
// lists must keep the same order.
constexpr int kWeaponCount = static_cast<int>(std::size(prefs::kWeaponNames));

// The store's line under each weapon; the grenade has none and keeps the previous one.
constexpr std::array<std::string_view, kWeaponCount> kSpecialities = {
    "Quick Reload", "Best for hunting", "Auto Fire", "Auto Fire", "Long Range Fatal", "Single shot", ""};

// Colours as the scene writes them (0 to 255); the renderer clamps them to 1.
constexpr engine::Color kEquipPlain{255.0f, 255.0f, 255.0f, 1.0f};
constexpr engine::Color kEquipChosen{0.0f, 255.0f, 0.0f, 1.0f};

// Links a display object to its saved key by name. A name outside the table gives -1, which the
// purchase branch refuses.
int catalogueIndex(std::string_view name) {
    for (int i = 0; i < kWeaponCount; ++i)
        if (prefs::kWeaponNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// An empty reference, or an object without an Image, is passed over quietly.
void setColor(const engine::Ref<engine::SceneObject>& object, engine::Color color) {
    if (auto* o = object.get())
        if (auto* image = o->getComponent<engine::Image>()) image->color = color;
}

// Statistics show the scene's values in shortest decimal form ("40", "7.5").
void setValue(engine::Label* label, float value) {
    if (label) label->text = fmt::format("{}", value);
}
}  // namespace

// Reads the saved key on each call instead of a cached flag; 1 means owned and any other value
// does not. The range test comes first, so an index past the table gives false without touching
// it.
bool MainMenue::owns(std::size_t i) const {
    return i < std::size(prefs::kWeaponNames) &&
           prefs::read(world().prefs(), prefs::weaponOwned(prefs::kWeaponNames[i])) == 1;
}

// Grants slot 0 and puts it in hand, then brings its overlay, padlock and buy mark into line.
// Nothing is tested first, so a call replaces whatever weapon was chosen before; the other
// ownership keys are left alone.
void MainMenue::DefaulPlayerWeapon() {
    engine::PreferenceStore& store = world().prefs();
    if (auto* overlay = entry(UnEquipeButtons, 0)) overlay->setActive(false);
    prefs::write(store, prefs::weaponOwned(prefs::kWeaponNames[0]), 1);
    if (auto* lock = entry(Lock, 0)) lock->setActive(false);
    auto* first = entry(AllWeapons, 0);
    // CurrentWeapon holds a name, not an index. The scene object's name comes first because
    // EquipedWeaponsFunc saves names from the same list; the table's first name stands in when
    // there is no such object.
    prefs::write(store, prefs::CurrentWeapon, first ? std::string_view(first->name()) : prefs::kWeaponNames[0]);
    if (!WeaponsArray.empty()) menus::setBuy(WeaponsArray[0], true);
    if (auto* lock = entry(LevelLocks, 0)) lock->setActive(false);
    setShown(PlayButton, true);
}

// Brings the weapon widgets into line with the saved ownership keys, then reloads the balance and
// the first statistics.
void MainMenue::WeaponsInHand() {
    engine::PreferenceStore& store = world().prefs();
    if (owns(0)) {
        if (auto* overlay = entry(UnEquipeButtons, 0)) overlay->setActive(false);
        if (!WeaponsArray.empty()) menus::setBuy(WeaponsArray[0], true);
        setShown(BuyButton, false);
        if (auto* lock = entry(Lock, 0)) lock->setActive(false);
    }
    // Starts at 1 because slot 0 was dealt with above. Slots that are not owned are skipped, not
    // reset, so their overlays stay as they were.
    for (std::size_t i = 1; i < std::size(prefs::kWeaponNames); ++i) {
        if (!owns(i)) continue;
        if (auto* overlay = entry(UnEquipeButtons, i)) overlay->setActive(false);
        if (i < WeaponsArray.size()) menus::setBuy(WeaponsArray[i], true);
    }
    // Coins is the working copy that purchases are checked against and deducted from, so it has to
    // be loaded before anything is bought.
    Coins = prefs::read(store, prefs::PlayerCoins);
    unlockCompletedLevels();
    settingsSetUp();
    // The statistics start on entry 0 whatever WeaponIndex holds; an empty list leaves the labels
    // unchanged.
    if (auto* values = WeaponInfoValues.empty() ? nullptr : &WeaponInfoValues[0]) {
        setValue(Damage.get(), values->x);
        setValue(Speed.get(), values->y);
        setValue(Accuracy.get(), values->z);
    }
    // A random figure with both ends included, not weapon data; refreshStore later replaces it
    // with one from 5 to 9.
    kit::setNumber(Magazine.get(), world().random().rangeIntInclusive(10, 99));
}

// Index picks the action: 1 steps forward, 2 steps back, 3 tries to buy. Every path ends in
// refreshStore, which brings back the one display that paging needs after hiding them all.
void MainMenue::StoreBuyingFunc(int Index) {
    click();
    if (Index == 1) {
        menus::setAllShown(WeaponsArray, false);
        // With seven weapons, 6 becomes 7 and wraps to 0. The -1 left by UnEquipedWeaponsFunc(0)
        // becomes 0.
        if (WeaponIndex < kWeaponCount) ++WeaponIndex;
        if (WeaponIndex == kWeaponCount) WeaponIndex = 0;
    } else if (Index == 2) {
        menus::setAllShown(WeaponsArray, false);
        // Going back from 0 gives -1, which wraps to the last slot; a value already at -1 is not
        // lowered again and wraps the same way.
        if (WeaponIndex >= 0) --WeaponIndex;
        if (WeaponIndex < 0) WeaponIndex = kWeaponCount - 1;
    } else if (Index == 3) {
        auto* display = entry(WeaponsArray, static_cast<std::size_t>(WeaponIndex));
        int k = display ? catalogueIndex(display->name()) : -1;
        // An index of -1 casts to a huge unsigned number, so it fails this test and no price is
        // read.
        int price = static_cast<std::size_t>(WeaponIndex) < WeaponPrices.size()
                        ? WeaponPrices[static_cast<std::size_t>(WeaponIndex)]
                        : 0;
        // A balance equal to the price is enough: 500 coins buy a weapon at 500 and leave 0.
        if (k >= 0 && Coins >= price) {
            // Owned goes by the saved key (as the padlock does), so a reset weapon can be bought again.
            if (!owns(static_cast<std::size_t>(k))) {
                auto slot = static_cast<std::size_t>(k);
                prefs::write(world().prefs(), prefs::weaponOwned(prefs::kWeaponNames[slot]), 1);
                if (auto* overlay = entry(UnEquipeButtons, slot)) overlay->setActive(false);
                if (auto* lock = entry(Lock, slot)) lock->setActive(false);
                if (slot < WeaponsArray.size()) menus::setBuy(WeaponsArray[slot], true);
                // The deduction makes no checks of its own, so it sits inside both tests. Buying
                // an owned weapon again costs nothing.
                WeaponBuyFunc();
            }
        } else {
            setShown(DonotEnoughCoinsPanel, true);
        }
    }
    refreshStore();
}

// Redraws the store for the current slot. Ownership is read from the saved keys, so a purchase
// must be saved before this runs. Other displays are not hidden here; whoever changes WeaponIndex
// hides them first.
void MainMenue::refreshStore() {
    // WeaponIndex may still be -1 after UnEquipedWeaponsFunc; the clamp protects the lookups below
    // and leaves the member itself unchanged.
    auto index = static_cast<std::size_t>(std::clamp(WeaponIndex, 0, kWeaponCount - 1));
    // Sets the look of an owned weapon first; the ownership test then turns back on just what a
    // locked one needs.
    menus::setAllShown(Lock, false);
    setShown(BuyButton, false);
    setShown(PlayWeaponVault, true);
    if (!owns(index)) {
        if (auto* lock = entry(Lock, index)) lock->setActive(true);
        setShown(BuyButton, true);
        setShown(PlayWeaponVault, false);
    }
    if (index < WeaponInfoValues.size()) {
        setValue(Damage.get(), WeaponInfoValues[index].x);
        setValue(Speed.get(), WeaponInfoValues[index].y);
        setValue(Accuracy.get(), WeaponInfoValues[index].z);
    }
    engine::Random& random = world().random();
    kit::setNumber(Magazine.get(), random.rangeIntInclusive(5, 9));
    kit::setNumber(Bullets.get(), random.rangeIntInclusive(30, 79));
    if (!kSpecialities[index].empty()) kit::setText(Speciality.get(), kSpecialities[index]);
    if (auto* display = entry(WeaponsArray, index)) display->setActive(true);
}

// Deducts the price at WeaponIndex, saves and redraws: 800 coins less 300 stores 500. A slot
// without a price leaves the balance as it was.
void MainMenue::WeaponBuyFunc() {
    if (static_cast<std::size_t>(WeaponIndex) < WeaponPrices.size())
        Coins -= WeaponPrices[static_cast<std::size_t>(WeaponIndex)];
    prefs::write(world().prefs(), prefs::PlayerCoins, Coins);
    CoinsTextFunc();
}

void MainMenue::EquipedWeaponsFunc(int Index) {
    click();
    if (Index < 0 || Index >= kWeaponCount) return;
    // Clearing every button first leaves at most one highlighted.
    for (auto& button : EquipeButtons) setColor(button, kEquipPlain);
    if (auto* chosen = entry(EquipeButtons, static_cast<std::size_t>(Index))) setColor(chosen, kEquipChosen);
    if (auto* weapon = entry(AllWeapons, static_cast<std::size_t>(Index)))
        prefs::write(world().prefs(), prefs::CurrentWeapon, weapon->name());
}

void MainMenue::UnEquipedWeaponsFunc(int Index) {
    click();
    if (Index < 0 || Index >= kWeaponCount) return;
    // The dialog's store button steps forward once, landing on this weapon.
    WeaponIndex = Index - 1;
    // For weapon 4 the index now waits at 3; only the step in StoreUnEquipedPanelFunc makes it 4.
    setShown(UnEquipedPanel, true);
}

void MainMenue::StoreUnEquipedPanelFunc() {
    click();
    setShown(StorePanel, true);
    setShown(UnEquipedPanel, false);
    setShown(VaultPanel, false);
    // Must follow UnEquipedWeaponsFunc to land on the weapon asked for; otherwise it moves one on
    // from the last slot viewed.
    StoreBuyingFunc(1);
}

void MainMenue::VaultFunc() {
    click();
    setShown(VaultPanel, true);
    setShown(StorePanel, false);
}

// The strings are the names these members are registered under, so renaming a member and its
// string together changes that name too.
void MainMenue::describeStore(engine::Describe<MainMenue>& d) {
    d.field("AllWeapons", &MainMenue::AllWeapons);
    d.field("WeaponsArray", &MainMenue::WeaponsArray);
    d.field("WeaponIndex", &MainMenue::WeaponIndex);
    d.field("WeaponPrices", &MainMenue::WeaponPrices);
    d.field("WeaponInfoValues", &MainMenue::WeaponInfoValues);
    d.field("Damage", &MainMenue::Damage);
    d.field("Speed", &MainMenue::Speed);
    d.field("Accuracy", &MainMenue::Accuracy);
    d.field("Magazine", &MainMenue::Magazine);
    d.field("Bullets", &MainMenue::Bullets);
    d.field("Speciality", &MainMenue::Speciality);
    d.field("Lock", &MainMenue::Lock);
    d.field("BuyButton", &MainMenue::BuyButton);
    d.field("PlayWeaponVault", &MainMenue::PlayWeaponVault);
    d.field("EquipeButtons", &MainMenue::EquipeButtons);
    d.field("UnEquipeButtons", &MainMenue::UnEquipeButtons);
    d.method("StoreBuyingFunc", &MainMenue::StoreBuyingFunc);
    d.method("WeaponBuyFunc", &MainMenue::WeaponBuyFunc);
    d.method("EquipedWeaponsFunc", &MainMenue::EquipedWeaponsFunc);
    d.method("UnEquipedWeaponsFunc", &MainMenue::UnEquipedWeaponsFunc);
    d.method("StoreUnEquipedPanelFunc", &MainMenue::StoreUnEquipedPanelFunc);
    d.method("VaultFunc", &MainMenue::VaultFunc);
    d.method("DefaulPlayerWeapon", &MainMenue::DefaulPlayerWeapon);
    d.method("WeaponsInHand", &MainMenue::WeaponsInHand);
}

}  // namespace game
