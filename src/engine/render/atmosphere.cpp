/*
 * Enters the component in its world's render system while it is enabled, takes it out on disable,
 * and lists the settings inherited from AtmosphereSettings as named fields.
 */
#include "engine/render/atmosphere.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void Atmosphere::onEnable() {
    renderOf(world()).addAtmosphere(*this);
}

void Atmosphere::onDisable() {
    // Uses a lookup that may find nothing; without a RenderSystem there is no list to leave.
    if (auto* render = world().findSystem<RenderSystem>()) render->removeAtmosphere(*this);
}

void Atmosphere::describe(Describe<Atmosphere>& d) {
    d.field("zenithColor", &Atmosphere::zenithColor);
    d.field("horizonColor", &Atmosphere::horizonColor);
    d.field("groundColor", &Atmosphere::groundColor);
    d.field("ambientIntensity", &Atmosphere::ambientIntensity);
    d.field("fog", &Atmosphere::fog);
    d.field("fogColor", &Atmosphere::fogColor);
    d.field("fogStart", &Atmosphere::fogStart);
    d.field("fogEnd", &Atmosphere::fogEnd);
    d.field("sunSize", &Atmosphere::sunSize);
}

}  // namespace engine
