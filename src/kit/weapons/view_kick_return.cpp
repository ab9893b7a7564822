/*
 * Eases the local rotation towards identity at a rate that does not depend on frame length.
 */
#include "kit/weapons/view_kick_return.h"

#include "engine/core/transform.h"
#include "engine/time/clock.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace kit {

void ViewKickReturn::lateUpdate() {
    const glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Transform& view = transform();
    glm::quat now = view.localRotation();
    // An exact comparison works because the last step below writes rest itself.
    if (now == rest) return;
    float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    // At 9 per second a 1/60 s frame takes back about 0.14 of the remaining kick.
    float share = 1.0f - std::exp(-returnRate * dt);
    glm::quat next = glm::slerp(now, rest, share);
    // Close enough is rest: the aim ends exactly where the look put it.
    if (std::abs(glm::dot(next, rest)) > 0.999999f) next = rest;
    view.setLocalRotation(next);
}

void ViewKickReturn::describe(engine::Describe<ViewKickReturn>& d) {
    d.field("returnRate", &ViewKickReturn::returnRate);
}

}  // namespace kit
