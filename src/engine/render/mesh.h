#pragma once
// Triangle meshes on the CPU: what the procedural builders make, what tests
// inspect and what the GPU back end uploads once. Front faces wind clockwise
// seen from outside, so cross(b - a, c - a) points out of the surface.

#include <glm/gtc/type_precision.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::u8vec4 color{255, 255, 255, 255};  // multiplies the renderer's colour
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    std::size_t triangleCount() const { return indices.size() / 3; }
    void recalculateBounds();
    void setColor(glm::u8vec4 color);
};

// Every triangle gets its own three vertices with the face's normal: the
// faceted look of low-poly props.
Mesh flatShaded(const Mesh& mesh);

// Appends `part` to `into`, moved by `offset` (trees are trunk + crown).
void appendMesh(Mesh& into, const Mesh& part, glm::vec3 offset);

}  // namespace engine
