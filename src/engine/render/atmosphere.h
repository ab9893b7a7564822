#pragma once
// The scene's sky and air: a vertical sky gradient drawn behind everything
// (with a glow where the first directional light comes from), light from the
// sky and the ground on every surface, and distance fog that fades the land
// into the horizon colour. The first enabled one is used; without one the
// defaults below apply.

#include "engine/core/describe.h"
#include "engine/math/color.h"

namespace engine {

// The values, apart from the component, so a scene without one gets them too.
struct AtmosphereSettings {
    Color zenithColor{0.29f, 0.5f, 0.78f, 1.0f};
    Color horizonColor{0.72f, 0.8f, 0.86f, 1.0f};
    Color groundColor{0.36f, 0.34f, 0.3f, 1.0f};
    float ambientIntensity = 0.55f;  // of the sky (from above) and ground (from below) colours
    bool fog = true;
    Color fogColor{0.72f, 0.8f, 0.86f, 1.0f};
    float fogStart = 60.0f;  // metres from the camera: linear fog from here...
    float fogEnd = 400.0f;   // ...to fully fogged here
    float sunSize = 1.0f;    // scales the sun's glow; 0 hides it
};

class Atmosphere : public Component, public AtmosphereSettings {
    DH_COMPONENT(Atmosphere)
public:
    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<Atmosphere>& d);
};

}  // namespace engine
