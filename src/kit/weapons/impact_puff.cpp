/*
 * Sets an object's scale and opacity from its age. onEnable() stamps the birth time and draws age
 * zero at once, so a reused object does not show its last state; update() redraws from there.
 */
#include "kit/weapons/impact_puff.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace kit {

void ImpactPuff::onEnable() {
    bornAt_ = static_cast<float>(time().time);
    show(0.0f);
}

void ImpactPuff::update() {
    show(static_cast<float>(time().time) - bornAt_);
}

void ImpactPuff::show(float age) {
    // A lifetime of zero or less counts as over: full size, fully transparent.
    float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    // Growth is quick, then slows: at half life 0.75 of it is done, so 0.3 to 1.4 stands at 1.125.
    float scale = startScale + (endScale - startScale) * (1.0f - (1.0f - t) * (1.0f - t));
    transform().setLocalScale(glm::vec3(scale));
    if (auto* renderer = object().getComponent<engine::MeshRenderer>()) {
        engine::Color c = color;
        c.a = color.a * (1.0f - t);
        renderer->color = c;
    }
}

void ImpactPuff::describe(engine::Describe<ImpactPuff>& d) {
    d.field("lifetime", &ImpactPuff::lifetime);
    d.field("startScale", &ImpactPuff::startScale);
    d.field("endScale", &ImpactPuff::endScale);
    d.field("color", &ImpactPuff::color);
}

}  // namespace kit
