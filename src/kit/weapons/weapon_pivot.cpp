/*
 * Tilts its object about the local x axis towards `lowerAngle` while the inventory's `switching`
 * flag is set, and eases back to zero once it clears. Without an inventory the target stays at
 * zero.
 */
#include "kit/weapons/weapon_pivot.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/time/clock.h"
#include "kit/weapons/weapon_inventory.h"

#include <algorithm>
#include <cmath>

namespace kit {

void WeaponPivot::start() {
    restPosition = transform().localPosition();
    if (!inventory) inventory = object().getComponentInChildren<WeaponInventory>(true);
}

void WeaponPivot::lateUpdate() {
    // The holder dips while the inventory switches weapons and comes back up after.
    const WeaponInventory* weapons = inventory.get();
    float target = weapons && weapons->switching ? lowerAngle : 0.0f;
    float dt = time().deltaTime;
    // The exponential makes the motion independent of frame rate: two half frames cover as much as
    // one whole frame. At speed 12 and 1/60 second the step is about 0.18, so a dip from 0 towards
    // 35 starts with about 6.3 degrees.
    float step = 1.0f - std::exp(-lowerSpeed * dt);
    float next = dip_ + (target - dip_) * step;
    // Easing alone only creeps closer to the target. Snapping ends it, and the check below then
    // stops writing the rotation.
    if (std::abs(next - target) < 0.01f) next = target;
    if (next == dip_) return;
    dip_ = next;
    transform().setLocalRotation(engine::eulerToQuat({dip_, 0.0f, 0.0f}));
}

void WeaponPivot::describe(engine::Describe<WeaponPivot>& d) {
    d.field("deadzoneZooming", &WeaponPivot::deadzoneZooming);
    d.field("deadzoneLooking", &WeaponPivot::deadzoneLooking);
    d.field("swayLeadingMode", &WeaponPivot::swayLeadingMode);
    d.field("lowerAngle", &WeaponPivot::lowerAngle);
    d.field("lowerSpeed", &WeaponPivot::lowerSpeed);
    d.field("inventory", &WeaponPivot::inventory);
    d.field("restPosition", &WeaponPivot::restPosition);
}

}  // namespace kit
