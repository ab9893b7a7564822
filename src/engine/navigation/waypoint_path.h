#pragma once
// WaypointPath: a path made of its object's children, in order. Waypoints are
// read where they are when the mover heads for them, so a path may move.

#include "engine/core/component.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace engine {

class WaypointPath : public Component {
    DH_COMPONENT(WaypointPath)
public:
    int waypointCount() const;
    // World position of waypoint `index` (0 to waypointCount() - 1).
    glm::vec3 waypoint(int index) const;

    static void describe(Describe<WaypointPath>&) {}
};

}  // namespace engine
