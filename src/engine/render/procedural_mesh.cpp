/*
 * Builds indexed triangle meshes for simple solids, planes and height grids. The round shapes add
 * their vertices ring by ring from the top and then join them with the fan and band helpers; the
 * grids go row by row and use quads. The index arithmetic relies on that order, so moving an
 * addVertex() call shifts all indices after it. Triangles wind so that cross(b - a, c - a) points
 * outwards, and vertices are doubled along sharp edges, one for each normal.
 */
#include "engine/render/procedural_mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint32_t addVertex(Mesh& m, glm::vec3 position, glm::vec3 normal) {
    m.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid cell whose corners run a -> b along u and a -> c along v, with
// u x v pointing out of the surface.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, b, d, c);
}

// Angle 0 is +X and a quarter turn is +Z. The winding in the fans and bands depends on this
// direction of turning.
glm::vec3 around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

float angleOf(int segment, int segments) {
    return glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
}

// Bands of quads between consecutive latitude rings of `segments` vertices
// each, starting at index `first`; rings run from top to bottom.
void addBands(Mesh& m, std::uint32_t first, int ringCount, int segments) {
    // Gives ringCount - 1 bands, so a single ring adds nothing.
    auto s = static_cast<std::uint32_t>(segments);
    for (int r = 0; r + 1 < ringCount; ++r) {
        std::uint32_t upper = first + static_cast<std::uint32_t>(r) * s;
        std::uint32_t lower = upper + s;
        for (std::uint32_t j = 0; j < s; ++j) {
            // The last segment closes onto the first vertex: with 8 segments, j = 7 joins k = 0,
            // and no seam vertex is needed.
            std::uint32_t k = (j + 1) % s;
            addQuad(m, upper + j, upper + k, lower + j, lower + k);
        }
    }
}

// The later ring vertex comes first so the face points up: from +Z to +X the cross product is +Y.
// addBottomFan() runs the other way round to face down.
void addTopFan(Mesh& m, std::uint32_t pole, std::uint32_t ring, int segments) {
    auto s = static_cast<std::uint32_t>(segments);
    for (std::uint32_t j = 0; j < s; ++j) addTriangle(m, pole, ring + (j + 1) % s, ring + j);
}

void addBottomFan(Mesh& m, std::uint32_t pole, std::uint32_t ring, int segments) {
    auto s = static_cast<std::uint32_t>(segments);
    for (std::uint32_t j = 0; j < s; ++j) addTriangle(m, ring + j, ring + (j + 1) % s, pole);
}

// A flat disc facing up or down, made of its own vertices so its edge stays sharp.
void addDisc(Mesh& m, float radius, float y, int segments, bool facingUp) {
    glm::vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    std::uint32_t centre = addVertex(m, {0.0f, y, 0.0f}, normal);
    // The ring's vertices directly follow the centre, which the fans count on.
    std::uint32_t ring = centre + 1;
    for (int j = 0; j < segments; ++j) addVertex(m, around(angleOf(j, segments)) * radius + glm::vec3(0, y, 0), normal);
    if (facingUp)
        addTopFan(m, centre, ring, segments);
    else
        addBottomFan(m, centre, ring, segments);
}

}  // namespace

Mesh makeBox(glm::vec3 size) {
    Mesh m;
    glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 n, u, v;  // u x v = n
    };
    // Swapping u and v in a row would turn that face inside out.
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        // Scales a corner of the 2 x 2 x 2 cube by the half size: for size (2, 4, 6), the +X
        // face's corner (-1, -1) is (1, -2, -3).
        auto corner = [&](float s, float t) { return (f.n + f.u * s + f.v * t) * h; };
        std::uint32_t a = addVertex(m, corner(-1, -1), f.n);
        std::uint32_t b = addVertex(m, corner(1, -1), f.n);
        std::uint32_t c = addVertex(m, corner(-1, 1), f.n);
        std::uint32_t d = addVertex(m, corner(1, 1), f.n);
        addQuad(m, a, b, c, d);
    }
    m.recalculateBounds();
    return m;
}

Mesh makeSphere(float radius, int segments, int rings) {
    // Fewer than 3 segments enclose no volume, and with fewer than 2 rings there would be no
    // latitude between the poles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    std::uint32_t top = addVertex(m, {0, radius, 0}, {0, 1, 0});
    std::uint32_t first = top + 1;
    for (int i = 1; i < rings; ++i) {
        float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j < segments; ++j) {
            glm::vec3 n = around(angleOf(j, segments)) * std::sin(theta) + glm::vec3(0, std::cos(theta), 0);
            addVertex(m, n * radius, n);
        }
    }
    std::uint32_t bottom = addVertex(m, {0, -radius, 0}, {0, -1, 0});
    addTopFan(m, top, first, segments);
    addBands(m, first, rings - 1, segments);
    // Start of the lowest ring. With 8 segments and 4 rings, the three rings start at 1, 9 and 17,
    // and 1 + 2 * 8 = 17.
    addBottomFan(m, bottom, first + static_cast<std::uint32_t>((rings - 2) * segments), segments);
    m.recalculateBounds();
    return m;
}

Mesh makeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    float half = height * 0.5f;
    // The upper ring goes in first, as addBands() expects. The caps bring their own vertices,
    // because the side's normals point outwards and theirs up or down.
    for (float y : {half, -half})
        for (int j = 0; j < segments; ++j) {
            glm::vec3 n = around(angleOf(j, segments));
            addVertex(m, n * radius + glm::vec3(0, y, 0), n);
        }
    addBands(m, 0, 2, segments);
    addDisc(m, radius, half, segments, true);
    addDisc(m, radius, -half, segments, false);
    m.recalculateBounds();
    return m;
}

// The side normal swaps radius and height: with radius 3 and height 4 it goes 4 out and 3 up, or
// (0.8, 0.6) at unit length, which is at right angles to the slope of 3 in and 4 up.
Mesh makeCone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    // The side's normal leans up by the cone's slope.
    auto sideNormal = [&](float angle) { return glm::normalize(around(angle) * height + glm::vec3(0, radius, 0)); };
    std::uint32_t rim = 0;
    for (int j = 0; j < segments; ++j) {
        float a = angleOf(j, segments);
        addVertex(m, around(a) * radius, sideNormal(a));
    }
    // One apex per segment, each with its segment's middle normal.
    std::uint32_t apex = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j < segments; ++j) {
        // The end angle must not wrap to 0. With 4 segments the last one runs from 270 to 360
        // degrees, middle 315; wrapped, it would give 135, the opposite side.
        float a = (angleOf(j, segments) + angleOf(j + 1, segments)) * 0.5f;
        addVertex(m, {0, height, 0}, sideNormal(a));
    }
    auto s = static_cast<std::uint32_t>(segments);
    for (std::uint32_t j = 0; j < s; ++j) addTriangle(m, apex + j, rim + (j + 1) % s, rim + j);
    addDisc(m, radius, 0.0f, segments, false);
    m.recalculateBounds();
    return m;
}

Mesh makeCapsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // How far each half sphere's centre lies from the origin: height 2 and radius 0.5 give 0.5.
    float shift = height * 0.5f - radius;
    // No body between the halves: the doubled equator would only make slivers.
    if (shift <= 0.0f) return makeSphere(radius, segments, 2 * rings);
    Mesh m;
    std::uint32_t top = addVertex(m, {0, radius + shift, 0}, {0, 1, 0});
    std::uint32_t first = top + 1;
    // Latitudes from the top pole's neighbour down to the bottom pole's; the
    // equator appears twice, once on each half, with the body between.
    for (int i = 1; i < 2 * rings + 1; ++i) {
        // With rings = 2, i = 1 to 4 gives latitudes 1, 2, 2, 3, that is 45, 90, 90 and 135
        // degrees. The two at 90 are the equators at +shift and -shift, and the band between them
        // is the body.
        int latitude = i <= rings ? i : i - 1;
        float theta = glm::half_pi<float>() * static_cast<float>(latitude) / static_cast<float>(rings);
        float y = i <= rings ? shift : -shift;
        for (int j = 0; j < segments; ++j) {
            glm::vec3 n = around(angleOf(j, segments)) * std::sin(theta) + glm::vec3(0, std::cos(theta), 0);
            addVertex(m, n * radius + glm::vec3(0, y, 0), n);
        }
    }
    std::uint32_t bottom = addVertex(m, {0, -radius - shift, 0}, {0, -1, 0});
    addTopFan(m, top, first, segments);
    addBands(m, first, 2 * rings, segments);
    addBottomFan(m, bottom, first + static_cast<std::uint32_t>((2 * rings - 1) * segments), segments);
    m.recalculateBounds();
    return m;
}

Mesh makePlane(float width, float depth, int divisionsX, int divisionsZ) {
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    // One more vertex than cells in each direction, as neighbouring cells share their edges.
    int columns = divisionsX + 1;
    int rows = divisionsZ + 1;
    Mesh m;
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            float px = (static_cast<float>(x) / static_cast<float>(divisionsX) - 0.5f) * width;
            float pz = (static_cast<float>(z) / static_cast<float>(divisionsZ) - 0.5f) * depth;
            addVertex(m, {px, 0.0f, pz}, {0, 1, 0});
        }
    auto at = [columns](int x, int z) { return static_cast<std::uint32_t>(z * columns + x); };
    // Z runs as the quad's u and X as its v, since Z x X points up; the other way round the plane
    // would face down.
    for (int z = 0; z < divisionsZ; ++z)
        for (int x = 0; x < divisionsX; ++x) addQuad(m, at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z + 1));
    m.recalculateBounds();
    return m;
}

Mesh makeTerrain(int samplesX, int samplesZ, float cellSize, std::span<const float> heights) {
    Mesh m;
    // The samples are read by computed index, so the count has to match first: a 4 x 3 grid needs
    // 12 heights.
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ))
        return m;
    // Clamping lets the slopes below ask for neighbours beyond the border and get the border
    // sample itself.
    auto h = [&](int x, int z) {
        x = std::clamp(x, 0, samplesX - 1);
        z = std::clamp(z, 0, samplesZ - 1);
        return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(samplesX) + static_cast<std::size_t>(x)];
    };
    m.vertices.reserve(heights.size());
    for (int z = 0; z < samplesZ; ++z)
        for (int x = 0; x < samplesX; ++x) {
            // Central differences inside, one-sided at the border.
            float spanX = static_cast<float>(std::min(x + 1, samplesX - 1) - std::max(x - 1, 0)) * cellSize;
            // The distance between the samples really used: with cells of 2 metres it is 4 inside
            // and 2 at a border. At least two samples per side keep it from being zero cells wide.
            float spanZ = static_cast<float>(std::min(z + 1, samplesZ - 1) - std::max(z - 1, 0)) * cellSize;
            float slopeX = (h(x + 1, z) - h(x - 1, z)) / spanX;
            float slopeZ = (h(x, z + 1) - h(x, z - 1)) / spanZ;
            // A surface rising along +X leans its normal towards -X; level ground gives straight
            // up.
            glm::vec3 n = glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
            addVertex(m, {static_cast<float>(x) * cellSize, h(x, z), static_cast<float>(z) * cellSize}, n);
        }
    m.indices.reserve(static_cast<std::size_t>(samplesX - 1) * static_cast<std::size_t>(samplesZ - 1) * 6);
    auto at = [samplesX](int x, int z) { return static_cast<std::uint32_t>(z * samplesX + x); };
    // addQuad() splits along its b to c edge, so passing (x, z + 1) as b and (x + 1, z) as c is
    // what sets the diagonal.
    for (int z = 0; z + 1 < samplesZ; ++z)
        for (int x = 0; x + 1 < samplesX; ++x) addQuad(m, at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z + 1));
    m.recalculateBounds();
    return m;
}

}  // namespace engine
