#pragma once
// The kit's weapon inventory on the weapon holder: the weapon objects by slot
// (`weaponOrder`), which one is current, and the selection sequence that
// lowers the weapon in hand, switches objects and raises the new one.

#include "engine/core/describe.h"
#include "engine/math/color.h"

#include <vector>

namespace kit {

class InputIntents;
class MovementController;
class Weapon;

class WeaponInventory : public engine::Component {
    DH_COMPONENT(WeaponInventory)
public:
    std::vector<engine::Ref<engine::SceneObject>> weaponOrder;  // weapon objects by slot
    int currentWeapon = 0;
    int totalWeapons = 0;  // weapons held that count toward the total
    int maxWeapons = 7;
    int grenadeWeapon = 6;   // slot of the grenade
    bool switching = false;  // a selection sequence is running
    bool offhandThrowActive = false;
    bool displayingGrenade = false;
    bool pullGrenadeState = false;
    bool grenadeThrownState = false;
    float sprintSwitchTime = 0.0f;
    float lowerTime = 0.15f;  // seconds the weapon in hand takes to go down
    float raiseTime = 0.2f;   // seconds the new one takes to come up
    engine::Ref<Weapon> CurrentWeaponBehaviorComponent;
    engine::Ref<engine::SceneObject> ammoGuiObj;         // the ammo display
    engine::Color shadeColor{0.55f, 0.55f, 0.6f, 1.0f};  // tint of a weapon in shade
    engine::Ref<engine::SceneObject> sunLightObj;
    engine::Ref<MovementController> FPSWalkerComponent;

    // Every weapon becomes held, with a full magazine and its reserve at the maximum.
    void giveAllWeaponsAndAmmo();
    // Starts the selection sequence for a slot (a running one is replaced).
    void selectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    // The weapon component of a slot, or null.
    Weapon* weaponAt(int index) const;

    void start() override;
    // The player's own choice: next/previous weapon (and the wheel), number keys 1–9 and 0.
    void update() override;

    static void describe(engine::Describe<WeaponInventory>& d);

protected:
    // Whose selection intents the inventory follows; null: none.
    virtual const InputIntents* selectionIntents() const { return nullptr; }
    // Whether the player may pick this slot by cycling or by its number key.
    virtual bool selectable(int index) const;
    // The game hears of each new current weapon here, right before its InitializeWeapon.
    virtual void weaponBecameCurrent(Weapon&) {}
    // Off-hand throws mark the weapon so its raise is quicker (the game's weapon reads it).
    virtual void markOffhandThrow(Weapon&, bool) {}

private:
    engine::Routine selectionSequence(int index, bool isOffhandThrow, bool endOffhandThrow);
    void makeCurrent(int index, bool isOffhandThrow);
    void countWeapons();
    void cycle(int direction);
    void setHideWeapon(bool hide);
};

}  // namespace kit
