#include "game/props/look.h"

#include <glm/geometric.hpp>

namespace game {

void Look::update() {
    auto* t = target.get();
    if (!t) return;
    glm::vec3 along = t->transform().position() - transform().position();
    if (glm::dot(along, along) < 1e-12f) return;  // on top of it: no direction to face
    transform().setRotation(engine::lookRotation(along, {0.0f, 1.0f, 0.0f}));
}

void Look::describe(engine::Describe<Look>& d) {
    d.field("target", &Look::target);
}

}  // namespace game
