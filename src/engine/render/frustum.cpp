#include "engine/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum Frustum::fromViewProjection(const glm::mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    glm::mat4 rows = glm::transpose(m);
    Frustum f;
    f.planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& p : f.planes_) {
        float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::intersectsSphere(glm::vec3 center, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
