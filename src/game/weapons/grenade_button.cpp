// The grenade button's throw, as a chain of delayed calls on scaled time:
// select the grenade and hold fire (0 s), hold it again (0.6 s), let go so
// the draw is released and the grenade leaves the hand (0.8 s), and select
// the weapon the player had (1.4 s).
#include "game/weapons/grenade_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/virtual_controls.h"
#include "engine/time/clock.h"
#include "engine/ui/label.h"
#include "game/player/input_control.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/hud/label_text.h"

namespace game {

namespace {
constexpr float kHoldAgainDelay = 0.6f;
constexpr float kReleaseDelay = 0.2f;
constexpr float kReturnDelay = 0.6f;
}  // namespace

void PlayerWeapons::ShowGrenadeCount() {
    if (const WeaponBehavior* grenade = weaponBehaviorAt(grenadeWeapon))
        kit::setNumber(GrenadeCounterText.get(), grenade->ammo);
}

void PlayerWeapons::GrenadeFireDownFunc() {
    CurrentWeaponIndex = WeaponIndex;
    const WeaponBehavior* grenade = weaponBehaviorAt(grenadeWeapon);
    if (!grenade || grenade->ammo < 1) {
        callLater("ActiveWeaponAfterGrenadeAgain", 0.0f);
        return;
    }
    // The count after this throw, shown at once.
    kit::setNumber(GrenadeCounterText.get(), grenade->ammo - 1);
    selectWeapon(grenadeWeapon);
    if (InputControl* input = InputComponent.get()) input->fireHold = true;
    callLater("Delay", kHoldAgainDelay);
}

void PlayerWeapons::Delay() {
    if (InputControl* input = InputComponent.get()) input->fireHold = true;
    callLater("GrenadeFireUpFunc", kReleaseDelay);
}

void PlayerWeapons::GrenadeFireUpFunc() {
    if (InputControl* input = InputComponent.get()) input->fireHold = false;
    callLater("ActiveWeaponAfterGrenadeAgain", kReturnDelay);
}

void PlayerWeapons::ActiveWeaponAfterGrenadeAgain() {
    WeaponIndex = CurrentWeaponIndex;
    selectWeapon(WeaponIndex);
    // The real count again: a throw that never left the hand costs nothing.
    ShowGrenadeCount();
}

void PlayerWeapons::describeGrenade(engine::Describe<PlayerWeapons>& d) {
    d.field("CurrentWeaponIndex", &PlayerWeapons::CurrentWeaponIndex);
    d.field("GrenadeCounterText", &PlayerWeapons::GrenadeCounterText);
    d.method("GrenadeFireDownFunc", &PlayerWeapons::GrenadeFireDownFunc);
    d.method("Delay", &PlayerWeapons::Delay);
    d.method("GrenadeFireUpFunc", &PlayerWeapons::GrenadeFireUpFunc);
    d.method("ActiveWeaponAfterGrenadeAgain", &PlayerWeapons::ActiveWeaponAfterGrenadeAgain);
    d.method("ShowGrenadeCount", &PlayerWeapons::ShowGrenadeCount);
}

void GrenadeKey::update() {
    PlayerWeapons* target = weapons.get();
    if (!target || time().timeScale <= 0.0f) return;
    if (engine::SceneObject* panel = playPanel.get(); panel && !panel->activeInHierarchy()) return;
    // The G key, or whatever the bindings map to the grenade control; one throw a frame.
    const engine::VirtualControls& controls = world().controls();
    if (controls.keyDown("G") || controls.buttonDown("Throw Grenade")) target->GrenadeFireDownFunc();
}

void GrenadeKey::describe(engine::Describe<GrenadeKey>& d) {
    d.field("weapons", &GrenadeKey::weapons);
    d.field("playPanel", &GrenadeKey::playPanel);
}

}  // namespace game
