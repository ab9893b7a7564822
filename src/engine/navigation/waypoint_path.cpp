/*
 * Both answers come from the live child list, with nothing cached; the index is not checked here.
 */
#include "engine/navigation/waypoint_path.h"

#include "engine/core/scene_object.h"

namespace engine {

int WaypointPath::waypointCount() const {
    return static_cast<int>(object().children().size());
}

glm::vec3 WaypointPath::waypoint(int index) const {
    return object().children()[static_cast<std::size_t>(index)]->transform().position();
}

}  // namespace engine
