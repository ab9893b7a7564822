/*
 * Writes and reads the Buy flag on a store display's WeaponsRotation component; without the object
 * or component, setBuy does nothing and buy returns false.
 */
#include "game/menus/menu_panels.h"

#include "game/props/weapons_rotation.h"

namespace game::menus {

void setBuy(const engine::Ref<engine::SceneObject>& display, bool owned) {
    if (auto* object = display.get())
        if (auto* turning = object->getComponent<WeaponsRotation>()) turning->Buy = owned;
}

bool buy(const engine::Ref<engine::SceneObject>& display) {
    auto* object = display.get();
    auto* turning = object ? object->getComponent<WeaponsRotation>() : nullptr;
    return turning && turning->Buy;
}

}  // namespace game::menus
