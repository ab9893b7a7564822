#pragma once
// WeaponPivot: the object between the camera and the weapon holder that
// leads the weapon in dead-zone aiming and lowers it while the inventory
// switches weapons. With nothing to do it keeps the holder at rest.

#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace kit {

class WeaponInventory;

class WeaponPivot : public engine::Component {
    DH_COMPONENT(WeaponPivot)
public:
    bool deadzoneZooming = false;
    bool deadzoneLooking = false;
    bool swayLeadingMode = false;
    float lowerAngle = 35.0f;  // degrees the holder dips while switching
    float lowerSpeed = 12.0f;  // how fast it follows, per second
    engine::Ref<WeaponInventory> inventory;
    glm::vec3 restPosition{0.0f};

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<WeaponPivot>& d);

private:
    float dip_ = 0.0f;
};

}  // namespace kit
