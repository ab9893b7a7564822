/*
 * Registers a light with the world's render system while it is enabled; disabling only looks the
 * system up, so a world without one is no error.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::onEnable() {
    renderOf(world()).addLight(*this);
}

void Light::onDisable() {
    if (auto* render = world().findSystem<RenderSystem>()) render->removeLight(*this);
}

void Light::describe(Describe<Light>& d) {
    d.field("type", &Light::type);
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("range", &Light::range);
    d.field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
