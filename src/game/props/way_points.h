#pragma once
// A holder of points for a walker; it has no behaviour of its own.

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"

#include <vector>

namespace game {

class WayPoints : public engine::Component {
    DH_COMPONENT(WayPoints)
public:
    std::vector<engine::Ref<engine::SceneObject>> targetArray = std::vector<engine::Ref<engine::SceneObject>>(5);

    static void describe(engine::Describe<WayPoints>& d) { d.field("targetArray", &WayPoints::targetArray); }
};

}  // namespace game
