/*
 * Measures how far the object lies past `threshold` from the origin: with the default 5000, a
 * distance of 5200 gives 200 and 300 gives 0.
 */
#include "kit/world/world_recenter.h"

#include "engine/core/transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace kit {

float WorldRecenter::overshoot() const {
    return std::max(0.0f, glm::length(transform().position()) - threshold);
}

void WorldRecenter::describe(engine::Describe<WorldRecenter>& d) {
    d.field("threshold", &WorldRecenter::threshold);
    d.field("removing", &WorldRecenter::removing);
}

}  // namespace kit
