/*
 * Prepares what the tile builds have in common: the grid of tiles over the terrain, and the
 * obstacles as one list of triangles. tileLayoutFor measures the level and also sets the vertical
 * shift that triangulateObstacles is to be given. Each obstacle becomes a closed convex solid,
 * appended through a Builder to shared vertex and index arrays, with a range and bounding box of
 * its own so that a tile can pick out the obstacles near it.
 */
#include "engine/navigation/tile_source.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::nav {

namespace {

// The corners stand out by 1 / cos(15°), about 1.035: a radius of 1 reaches 1.035 there.
constexpr int kCylinderSides = 12;

// Appends one obstacle to the shared output; the indices it returns count from the start of the
// whole array, not from this obstacle.
struct Builder {
    ObstacleTriangles& out;
    float shift;
    glm::vec3 center;  // shifted like the vertices

    int vertex(glm::vec3 p) {
        p.y += shift;
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
        return static_cast<int>(out.vertices.size() / 3) - 1;
    }
    glm::vec3 at(int i) const {
        const float* v = &out.vertices[static_cast<std::size_t>(i) * 3];
        return {v[0], v[1], v[2]};
    }
    // Recast takes the walkable side of a triangle from its winding, so every
    // face is turned to point away from the solid's centre.
    void triangle(int a, int b, int c) {
        // A negative dot product means the normal points inwards, and swapping two corners turns
        // it round. This relies on the solid being convex around its centre, and on that centre
        // being shifted like the vertices.
        glm::vec3 normal = glm::cross(at(b) - at(a), at(c) - at(a));
        glm::vec3 outward = (at(a) + at(b) + at(c)) / 3.0f - center;
        if (glm::dot(normal, outward) < 0.0f) std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    // Corners must follow the outline in either direction, as the split runs from a to c.
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

void addBox(Builder& b, const NavObstacle& o) {
    std::array<int, 8> v{};
    // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local{(i & 1) ? o.halfExtents.x : -o.halfExtents.x, (i & 2) ? o.halfExtents.y : -o.halfExtents.y,
                        (i & 4) ? o.halfExtents.z : -o.halfExtents.z};
        v[static_cast<std::size_t>(i)] = b.vertex(o.center + o.rotation * local);
    }
    auto q = [&](int a, int c, int d, int e) {
        b.quad(v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(c)], v[static_cast<std::size_t>(d)],
               v[static_cast<std::size_t>(e)]);
    };
    q(0, 1, 3, 2);  // -z
    q(4, 5, 7, 6);  // +z
    q(0, 2, 6, 4);  // -x
    q(1, 3, 7, 5);  // +x
    q(0, 1, 5, 4);  // -y
    q(2, 3, 7, 6);  // +y
}

// Capsules are stood in for by the cylinder around them: a little more
// ground is blocked at the rounded ends, which an agent never notices.
void addCylinder(Builder& b, const NavObstacle& o) {
    // The polygon's sides touch the circle, so it covers the whole round shape.
    float r = o.radius / std::cos(glm::pi<float>() / kCylinderSides);
    float half = o.height * 0.5f;
    std::array<int, kCylinderSides> bottom{};
    std::array<int, kCylinderSides> top{};
    for (int i = 0; i < kCylinderSides; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / kCylinderSides;
        glm::vec3 ring{r * std::cos(a), 0.0f, r * std::sin(a)};
        // The half height is taken off before the rotation, so the rings tilt with the obstacle.
        bottom[static_cast<std::size_t>(i)] = b.vertex(o.center + o.rotation * (ring - glm::vec3(0, half, 0)));
        top[static_cast<std::size_t>(i)] = b.vertex(o.center + o.rotation * (ring + glm::vec3(0, half, 0)));
    }
    for (std::size_t i = 0; i < kCylinderSides; ++i) {
        std::size_t j = (i + 1) % kCylinderSides;
        b.quad(bottom[i], bottom[j], top[j], top[i]);
        // Each cap is a fan from corner 0. Sides 0 and 11 already touch that corner and would give
        // flat triangles, so i runs from 1 to 10.
        if (i >= 1 && i + 1 < kCylinderSides) {
            b.triangle(bottom[0], bottom[i], bottom[j]);
            b.triangle(top[0], top[i], top[j]);
        }
    }
}

}  // namespace

TileLayout tileLayoutFor(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const NavHeightfield& t = geometry.terrain;
    TileLayout layout;
    // An empty range has no smallest element to dereference, so missing heights count as 0.
    float minY = t.heights.empty() ? 0.0f : *std::min_element(t.heights.begin(), t.heights.end());
    float maxY = t.heights.empty() ? 0.0f : *std::max_element(t.heights.begin(), t.heights.end());
    minY += t.origin.y;
    maxY += t.origin.y;
    for (const NavObstacle& o : geometry.obstacles) {
        // A reach that holds for any rotation: half extents of 1, 2, 2 give 3. The extra radius
        // for round shapes more than covers the corners that addCylinder pushes outwards.
        float reach = o.shape == NavObstacleShape::Box ? glm::length(o.halfExtents)
                                                       : std::hypot(o.radius, o.height * 0.5f) + o.radius;
        minY = std::min(minY, o.center.y - reach);
        maxY = std::max(maxY, o.center.y + reach);
    }
    // Room above the highest ground for an agent to stand in.
    layout.boundsMin = {t.origin.x, minY - 1.0f, t.origin.z};
    // Samples are cell corners, so 5 columns 2 units apart span 8 units, not 10.
    layout.boundsMax = {t.origin.x + t.cellSize * static_cast<float>(t.columns - 1), maxY + settings.agentHeight + 1.0f,
                        t.origin.z + t.cellSize * static_cast<float>(t.rows - 1)};
    layout.tileWorldSize = settings.cellSize * static_cast<float>(settings.tileSize);
    // Rounds up so that the last tile may reach past the terrain: 100 units in tiles of 48 need 3.
    layout.tilesX =
        std::max(1, static_cast<int>(std::ceil((layout.boundsMax.x - layout.boundsMin.x) / layout.tileWorldSize)));
    layout.tilesZ =
        std::max(1, static_cast<int>(std::ceil((layout.boundsMax.z - layout.boundsMin.z) / layout.tileWorldSize)));
    // Recast rounds the tops of spans up to whole cells. Half a cell down turns an error of 0 to 1
    // cell into one of at most half a cell either way.
    layout.voxelShift = -0.5f * settings.cellHeight;
    return layout;
}

ObstacleTriangles triangulateObstacles(const std::vector<NavObstacle>& obstacles, float voxelShift) {
    ObstacleTriangles out;
    out.obstacles.reserve(obstacles.size());
    for (const NavObstacle& o : obstacles) {
        ObstacleTriangles::Range range;
        range.firstIndex = static_cast<int>(out.indices.size());
        std::size_t firstVertex = out.vertices.size();
        Builder b{out, voxelShift, o.center + glm::vec3(0.0f, voxelShift, 0.0f)};
        if (o.shape == NavObstacleShape::Box) {
            addBox(b, o);
        } else {
            addCylinder(b, o);
        }
        range.indexCount = static_cast<int>(out.indices.size()) - range.firstIndex;
        // Starts inside out, so the first vertex sets both ends. The vertices are already rotated
        // and shifted, so the box fits what is rasterized.
        range.min = glm::vec3(std::numeric_limits<float>::max());
        range.max = glm::vec3(std::numeric_limits<float>::lowest());
        for (std::size_t i = firstVertex; i < out.vertices.size(); i += 3) {
            glm::vec3 p{out.vertices[i], out.vertices[i + 1], out.vertices[i + 2]};
            range.min = glm::min(range.min, p);
            range.max = glm::max(range.max, p);
        }
        out.obstacles.push_back(range);
    }
    return out;
}

}  // namespace engine::nav
