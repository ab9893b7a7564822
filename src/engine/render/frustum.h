#pragma once
// What a camera can see, as six planes, for throwing away what it cannot
// before the GPU spends time on it.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

class Frustum {
public:
    // From a view-projection matrix with clip depth -w..w (OpenGL's convention).
    static Frustum fromViewProjection(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside; spheres near a corner may pass.
    bool intersectsSphere(glm::vec3 center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz unit normal pointing inwards, w offset
};

}  // namespace engine
