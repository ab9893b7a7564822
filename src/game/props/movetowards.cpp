#include "game/props/movetowards.h"

#include "engine/time/clock.h"

namespace game {

void movetowards::update() {
    auto* t = target.get();
    if (!t) return;
    glm::vec3 here = transform().position(), there = t->transform().position();
    if (here == there) return;  // arrived: nothing moves, nothing to tell the scene
    transform().setPosition(engine::moveTowards(here, there, kUnitsPerSecond * time().deltaTime));
}

void movetowards::describe(engine::Describe<movetowards>& d) {
    d.field("target", &movetowards::target);
}

}  // namespace game
