/*
 * Looks up the animator once in start and polls the controls on each update; releasing a key
 * leaves "move" at its last value.
 */
#include "game/props/testanimator.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void Testanimator::start() {
    anime = object().getComponent<engine::StateAnimator>();
}

void Testanimator::update() {
    auto* animator = anime.get();
    if (!animator) return;
    const engine::VirtualControls& controls = world().controls();
    // Separate tests, not an else chain: with A and C held, 1 is written first and then 3.
    if (controls.key("A")) animator->setInteger("move", 1);
    if (controls.key("B")) animator->setInteger("move", 2);
    if (controls.key("C")) animator->setInteger("move", 3);
}

void Testanimator::describe(engine::Describe<Testanimator>& d) {
    d.field("anime", &Testanimator::anime);
}

}  // namespace game
