// FPSPlayer's loadout (vault) panel in the level: equip an owned weapon, take
// it into play, or go to the menu's store for one not owned.

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "game/menus/menu_panels.h"
#include "game/menus/scene_indices.h"
#include "game/player/fps_player.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/player_weapons.h"

namespace game {

using menus::setShown;

namespace {
// As the scene writes them (0 to 255); the renderer clamps to 1.
constexpr engine::Color kEquipPlain{255.0f, 255.0f, 255.0f, 1.0f};
// After the clamp this draws as (0, 1, 1) and the plain colour as (1, 1, 1), so the red channel
// alone tells them apart.
constexpr engine::Color kEquipChosen{0.0f, 255.0f, 213.0f, 1.0f};

void setColor(const engine::Ref<engine::SceneObject>& object, engine::Color color) {
    if (auto* o = object.get())
        if (auto* image = o->getComponent<engine::Image>()) image->color = color;
}
}  // namespace

// Opening the vault stops the level; VaultPlayFunc sets it running again.
void FPSPlayer::VaultFunc() {
    screenClick(0);
    world().clock().timeScale = 0.0f;
    setShown(VaultPanel, true);
}

void FPSPlayer::EquipedWeaponsFunc(int Index) {
    kit::WeaponInventory* inventory = PlayerWeaponsComponent.get();
    auto slot = static_cast<std::size_t>(Index);
    // Index is tested for a negative value because the cast above would turn -1 into a huge slot
    // number.
    engine::SceneObject* weapon = inventory && Index >= 0 ? menus::entry(inventory->weaponOrder, slot) : nullptr;
    // The choice is stored by weapon name, not by position. Index 2 stores the name of the third
    // weapon in the order, then button 2 alone gets the chosen colour.
    if (weapon) prefs::write(world().prefs(), prefs::CurrentWeapon, weapon->name());
    screenClick(0);
    if (!weapon) return;
    for (auto& button : EquipeButtons) setColor(button, kEquipPlain);
    // There may be fewer buttons than weapons; the choice is then saved without a highlight.
    if (slot < EquipeButtons.size()) setColor(EquipeButtons[slot], kEquipChosen);
}

void FPSPlayer::VaultPlayFunc(std::string /*Index*/) {
    screenClick(0);
    setShown(VaultPanel, false);
    world().clock().timeScale = 1.0f;
    if (auto* weapons = dynamic_cast<PlayerWeapons*>(PlayerWeaponsComponent.get())) weapons->WeaponSelectionFunc();
    // Set again so that the level runs on return, whatever the weapon selection did to the time
    // scale.
    world().clock().timeScale = 1.0f;
}

void FPSPlayer::UnEquipedWeaponsFunc(int /*Index*/) {
    screenClick(0);
    setShown(UnEquipedPanel, true);
}

// Closes only this panel. The vault and the clock stay as they were, so a stopped level stays
// stopped.
void FPSPlayer::UnEquipedPanelVaultPanelBackFunc() {
    screenClick(0);
    setShown(UnEquipedPanel, false);
}

// Leaves the level for the store. The preference must be written before the load, since the menu
// reads it when it starts.
void FPSPlayer::UnEquipedPanelVaultPanelPlayFunc() {
    screenClick(0);
    world().clock().timeScale = 1.0f;
    setShown(UnEquipedPanel, false);
    // The menu opens on its store when it starts.
    prefs::write(world().prefs(), prefs::PlaymodeStore, 1);
    world().scenes().load(kMenuScene);
}

void FPSPlayer::describeLevelLoadout(engine::Describe<FPSPlayer>& d) {
    d.method("VaultFunc", &FPSPlayer::VaultFunc);
    d.method("EquipedWeaponsFunc", &FPSPlayer::EquipedWeaponsFunc);
    d.method("VaultPlayFunc", &FPSPlayer::VaultPlayFunc);
    d.method("UnEquipedWeaponsFunc", &FPSPlayer::UnEquipedWeaponsFunc);
    d.method("UnEquipedPanelVaultPanelBackFunc", &FPSPlayer::UnEquipedPanelVaultPanelBackFunc);
    d.method("UnEquipedPanelVaultPanelPlayFunc", &FPSPlayer::UnEquipedPanelVaultPanelPlayFunc);
}

}  // namespace game
