#pragma once
// Lights. A directional light shines along its object's forward axis from
// infinitely far (the sun); point and spot lights sit at their object's
// position and reach `range` metres, a spot only within `spotAngle` degrees
// (the whole cone) of its forward axis. The renderer uses the first few
// enabled lights: directional ones first, then the others in enable order.

#include "engine/core/describe.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
    DH_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<Light>& d);
};

}  // namespace engine
