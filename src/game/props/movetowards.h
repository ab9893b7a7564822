#pragma once
// Glides its object towards a target at 2.4 units a second, never past it.

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"

namespace game {

class movetowards : public engine::Component {
    DH_COMPONENT(movetowards)
public:
    static constexpr float kUnitsPerSecond = 2.4f;

    engine::Ref<engine::SceneObject> target;

    void update() override;
    static void describe(engine::Describe<movetowards>& d);
};

}  // namespace game
