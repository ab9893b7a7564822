#pragma once
// Pickups: usable objects (tag "Usable") that answer the named message
// "PickUpItem" sent by the player's use ray, with the player object as its
// argument. A weapon pickup hands its weapon to the inventory, a health
// pickup heals, an ammunition pickup fills a weapon's reserve. Each may go
// away once used (`removeOnUse`) and may bring its own reticle.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "engine/ui/picture.h"

#include <memory>

namespace kit {

class WeaponInventory;

class Pickup : public engine::Component {
    DH_COMPONENT(Pickup)
public:
    bool removeOnUse = true;
    engine::Ref<engine::AudioClip> pickupSound;
    int timesUsed = 0;

    void PickUpItem(engine::Ref<engine::SceneObject> user);

    static void describe(engine::Describe<Pickup>& d);

protected:
    // The pickup's own effect; false when it could not be taken (nothing changed).
    virtual bool giveTo(engine::SceneObject& user) = 0;
    static WeaponInventory* inventoryOf(engine::SceneObject& user);
};

class WeaponPickup : public Pickup {
    DH_COMPONENT(WeaponPickup)
public:
    int weaponNumber = 0;  // slot in the inventory's weaponOrder
    std::shared_ptr<engine::Picture> weaponPickupReticle;

    static void describe(engine::Describe<WeaponPickup>& d);

protected:
    bool giveTo(engine::SceneObject& user) override;
};

class HealthPickup : public Pickup {
    DH_COMPONENT(HealthPickup)
public:
    float healAmt = 25.0f;
    std::shared_ptr<engine::Picture> healthPickupReticle;

    static void describe(engine::Describe<HealthPickup>& d);

protected:
    bool giveTo(engine::SceneObject& user) override;
};

class AmmoPickup : public Pickup {
    DH_COMPONENT(AmmoPickup)
public:
    int weaponNumber = 0;
    int ammoToAdd = 30;
    std::shared_ptr<engine::Picture> ammoPickupReticle;

    static void describe(engine::Describe<AmmoPickup>& d);

protected:
    bool giveTo(engine::SceneObject& user) override;
};

}  // namespace kit
