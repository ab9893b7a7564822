/*
 * Spins its object in proportion to frame time, so a frame of 0.05 s turns it by 1 degree.
 */
#include "game/props/weapons_rotation.h"

#include "engine/core/transform.h"
#include "engine/time/clock.h"

namespace game {

void WeaponsRotation::update() {
    transform().rotate({0.0f, -kDegreesPerSecond * time().deltaTime, 0.0f}, engine::Space::World);
}

void WeaponsRotation::describe(engine::Describe<WeaponsRotation>& d) {
    d.field("Buy", &WeaponsRotation::Buy);
}

}  // namespace game
