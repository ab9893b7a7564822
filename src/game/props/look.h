#pragma once
// Keeps its object facing a target, the world's up as up.

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"

namespace game {

class Look : public engine::Component {
    DH_COMPONENT(Look)
public:
    engine::Ref<engine::SceneObject> target;

    void update() override;
    static void describe(engine::Describe<Look>& d);
};

}  // namespace game
