/*
 * Computes mesh bounds and derives new geometry from existing meshes. Bounds do not follow the
 * vertices by themselves: appendMesh() recomputes them and flatShaded() copies them, but code that
 * edits positions directly has to call recalculateBounds() afterwards.
 */
#include "engine/render/mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

void Mesh::setColor(glm::u8vec4 color) {
    for (Vertex& v : vertices) v.color = color;
}

Mesh flatShaded(const Mesh& mesh) {
    Mesh flat;
    flat.vertices.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    // Leftover indices are dropped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        float length = glm::length(n);
        // A triangle without area has no direction of its own, and dividing by its zero length
        // would give NaN.
        n = length > 0.0f ? n / length : a.normal;
        for (const Vertex* v : {&a, &b, &c}) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back({v->position, n, v->color});
        }
    }
    flat.boundsMin = mesh.boundsMin;
    flat.boundsMax = mesh.boundsMax;
    return flat;
}

void appendMesh(Mesh& into, const Mesh& part, glm::vec3 offset) {
    auto base = static_cast<std::uint32_t>(into.vertices.size());
    for (Vertex v : part.vertices) {
        v.position += offset;
        into.vertices.push_back(v);
    }
    // The part's indices count from its own first vertex: appended after 8 vertices, index 2
    // becomes 10.
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
    into.recalculateBounds();
}

}  // namespace engine
