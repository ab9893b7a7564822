#pragma once
// GunSway: on the weapon holder. The weapon in hand trails the look a little
// (it lags a turn and settles back), bobs with the walk and more with the
// run, and breathes at rest, each by the current weapon's own amounts. Only
// the holder's place moves, never its turn, so shots still leave along the view.

#include "engine/core/describe.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kit {

class MouseLook;
class MovementController;
class SightsController;
class WeaponInventory;

class GunSway : public engine::Component {
    DH_COMPONENT(GunSway)
public:
    engine::Ref<WeaponInventory> inventory;
    engine::Ref<MouseLook> mouseLook;
    engine::Ref<MovementController> walker;
    engine::Ref<SightsController> sights;  // aiming narrows the sway
    float lookSway = 0.0009f;              // metres of trail per degree of turn in a frame
    float maxSway = 0.03f;                 // the trail never goes further
    float swaySettle = 8.0f;               // share per second the trail comes back
    float walkBob = 0.006f;                // metres of bob at walking pace
    float sprintBob = 0.014f;
    float bobRate = 9.0f;  // radians per second of the bob's cycle
    float idleBreath = 0.0015f;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<GunSway>& d);

private:
    glm::vec3 rest_{0.0f};
    glm::vec2 trail_{0.0f};
    glm::vec2 lastLook_{0.0f};
    float phase_ = 0.0f;
    bool looked_ = false;
};

}  // namespace kit
