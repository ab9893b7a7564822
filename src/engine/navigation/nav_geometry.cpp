/*
 * Checks terrain and obstacles before a build, so later steps can index the height grid without
 * running past its end or meeting a NaN.
 */
#include "engine/navigation/nav_geometry.h"

#include <cmath>

namespace engine {

namespace {
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavGeometry::isValid() const {
    const NavHeightfield& t = terrain;
    if (t.columns < 2 || t.rows < 2) return false;
    if (!(t.cellSize > 0.0f) || !std::isfinite(t.cellSize) || !finite(t.origin)) return false;
    // Widened before multiplying, so large counts cannot overflow int. A grid of 3 columns and 2
    // rows needs exactly 6 heights.
    if (t.heights.size() != static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows)) return false;
    for (float h : t.heights)
        if (!std::isfinite(h)) return false;
    for (const NavObstacle& o : obstacles) {
        if (!finite(o.center) || !finite(o.halfExtents) || !std::isfinite(o.radius) || !std::isfinite(o.height))
            return false;
        if (!std::isfinite(o.rotation.w) || !finite({o.rotation.x, o.rotation.y, o.rotation.z})) return false;
    }
    return true;
}

}  // namespace engine
