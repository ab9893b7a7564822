/*
 * Builds the small meshes for ground cover, water and blob shadows in code, with no files to load.
 * Each builder shapes and colours its vertices, settles the normals and recalculates the bounds
 * last, since moving vertices makes earlier bounds stale. Random shapes use fixed seeds, so a kind
 * looks the same on every run. The finished meshes are handed out as shared pointers to const, so
 * no holder can alter the shape for the others.
 */
#include "content/landscape/prop_meshes.h"

#include "content/landscape/noise.h"
#include "engine/render/procedural_mesh.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <numbers>

namespace content {

namespace {

using engine::Mesh;
using engine::Vertex;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Gives the triangle three vertices of its own, so its flat normal is not shared with a neighbour.
// The corners must not lie on one line: the cross product would be zero and cannot be normalized.
void addTriangle(Mesh& m, Vertex a, Vertex b, Vertex c) {
    glm::vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vertex v : {a, b, c}) {
        v.normal = n;
        m.vertices.push_back(v);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Leaves the normal unset; addTriangle() or disc() fills it in later.
Vertex at(glm::vec3 p, glm::u8vec4 c) {
    Vertex v;
    v.position = p;
    v.color = c;
    return v;
}

// Thin blades leaning out from a point; each is seen from both sides. The
// normals point up-ish so a tuft is lit like the ground it grows from.
Mesh grassTuft() {
    Mesh m;
    ScatterRandom random(91);
    const glm::u8vec4 root{150, 150, 150, 255}, tip{255, 255, 255, 255};
    for (int i = 0; i < 7; ++i) {
        // Seven even steps of about 51 degrees, each jittered by up to 0.3 radians. The order of
        // the draws (yaw, height, lean) fixes the shape, so an added draw changes the later
        // blades.
        float yaw = kTwoPi * static_cast<float>(i) / 7.0f + random.range(-0.3f, 0.3f);
        glm::vec3 out{std::cos(yaw), 0.0f, std::sin(yaw)};
        glm::vec3 side{-out.z, 0.0f, out.x};
        float height = random.range(0.35f, 0.6f);
        glm::vec3 base = out * 0.06f;
        glm::vec3 top = out * random.range(0.12f, 0.25f) + glm::vec3(0.0f, height, 0.0f);
        Vertex a = at(base - side * 0.035f, root), b = at(base + side * 0.035f, root), c = at(top, tip);
        // The same blade wound both ways, so back-face culling hides neither side.
        addTriangle(m, a, c, b);
        addTriangle(m, a, b, c);
    }
    // The blade's own unit normal adds at most 0.3 against 1 upwards, so both faces end up
    // pointing up and the sum is never zero.
    for (Vertex& v : m.vertices) v.normal = glm::normalize(v.normal * 0.3f + glm::vec3(0.0f, 1.0f, 0.0f));
    m.recalculateBounds();
    return m;
}

// A stem and a small round head; the renderer's colour tints the head.
Mesh flower() {
    Mesh stem = engine::makeCylinder(0.012f, 0.32f, 3);
    stem.setColor({70, 140, 60, 255});
    for (Vertex& v : stem.vertices) v.position.y += 0.16f;
    Mesh head = engine::makeSphere(0.085f, 6, 3);
    head.setColor({255, 255, 255, 255});
    for (Vertex& v : head.vertices) v.position.y *= 0.5f;
    // The head's centre sits just above the 0.32 stem. Flat shading comes after the squash and the
    // join, so it works on the final shape.
    engine::appendMesh(stem, head, {0.0f, 0.33f, 0.0f});
    Mesh m = engine::flatShaded(stem);
    m.recalculateBounds();
    return m;
}

// A lumpy sphere, its vertices pushed in and out by noise.
Mesh lumpy(float radius, int segments, int rings, float squash, std::uint32_t seed, glm::u8vec4 color) {
    Mesh m = engine::makeSphere(radius, segments, rings);
    for (Vertex& v : m.vertices) {
        glm::vec3 d = glm::normalize(v.position);
        // The bump depends only on direction, so vertices that share a place move together and no
        // seam opens. With noise of about -1..1 the radius varies from about 0.78 to 1.22 times.
        // Adding y to one coordinate and taking it from the other gives top and bottom different
        // bumps.
        float bump = 1.0f + 0.22f * gradientNoise(d.x * 2.1f + d.y, d.z * 2.1f - d.y, seed);
        v.position = d * radius * bump;
        v.position.y *= squash;
    }
    m.setColor(color);
    Mesh faceted = engine::flatShaded(m);
    faceted.recalculateBounds();
    return faceted;
}

Mesh bush() {
    Mesh m = lumpy(0.9f, 7, 5, 0.7f, 5, {235, 235, 235, 255});
    // Squashed, the bush reaches about 0.63 down from its centre; raised by 0.35, it still sinks
    // about 0.28 into the ground, which hides its underside on slopes.
    for (Vertex& v : m.vertices) v.position.y += 0.35f;
    m.recalculateBounds();
    return m;
}

// Near and far rocks both come through here, so they share seed, size and lift and differ only in
// their number of facets.
Mesh rock(int segments, int rings) {
    Mesh m = lumpy(kRockRadius, segments, rings, 0.65f, 17, {150, 148, 142, 255});
    for (Vertex& v : m.vertices) v.position.y += 0.15f;
    m.recalculateBounds();
    return m;
}

// A fallen trunk lying along z, its cut ends pale.
Mesh log() {
    Mesh m = engine::makeCylinder(kLogRadius, kLogLength, 7);
    // The 7 must match the segment count passed to makeCylinder(). The test goes by the cylinder's
    // own vertex order, so colouring has to come before flat shading.
    std::size_t side = 7 * 2;  // the cylinder's side vertices come first
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        Vertex& v = m.vertices[i];
        v.color = i < side ? glm::u8vec4{104, 76, 52, 255} : glm::u8vec4{170, 140, 100, 255};
        // Swaps y and z to lay the trunk down, and lifts it by 0.6 of its radius so the lowest 0.4
        // is sunk in the ground.
        v.position = {v.position.x, v.position.z + kLogRadius * 0.6f, v.position.y};
        v.normal = {v.normal.x, v.normal.z, v.normal.y};
    }
    // Turning y into z mirrors the mesh: wind the triangles the other way round.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
    Mesh faceted = engine::flatShaded(m);
    faceted.recalculateBounds();
    return faceted;
}

std::shared_ptr<const Mesh> share(Mesh m) {
    return std::make_shared<const Mesh>(std::move(m));
}

// A fan of triangles around the centre, `segments` round; the centre and rim take their own colours.
Mesh disc(int segments, glm::u8vec4 centre, glm::u8vec4 rim, int rings) {
    Mesh m;
    m.vertices.push_back(at({0.0f, 0.0f, 0.0f}, centre));
    for (int r = 1; r <= rings; ++r) {
        float f = static_cast<float>(r) / static_cast<float>(rings);
        // Squaring f keeps the middle strong and fades faster towards the rim: the shadow's alpha
        // over three rings goes 150, 133, 83, 0.
        glm::u8vec4 c = glm::u8vec4(glm::mix(glm::vec4(centre), glm::vec4(rim), f * f));
        for (int s = 0; s < segments; ++s) {
            float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back(at({std::cos(a) * f, 0.0f, std::sin(a) * f}, c));
        }
    }
    // Rings count from 1, as vertex 0 is the centre, so `rings` must be at least 1. The modulo
    // closes the circle: with 28 segments, ring(1, 28) is vertex 1 again.
    auto ring = [segments](int r, int s) {
        return static_cast<std::uint32_t>(1 + (r - 1) * segments + (s % segments));
    };
    // Clockwise seen from above (+Y): centre, next, this.
    for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {0u, ring(1, s + 1), ring(1, s)});
    for (int r = 2; r <= rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The quad between two rings, split in two with the same winding as the inner fan.
            std::uint32_t a = ring(r - 1, s), b = ring(r - 1, s + 1), c = ring(r, s), d = ring(r, s + 1);
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    for (Vertex& v : m.vertices) v.normal = {0.0f, 1.0f, 0.0f};
    m.recalculateBounds();
    return m;
}

}  // namespace

// Slots not filled here stay null, which for `far` means the near mesh is used at every distance.
PropMeshes makePropMeshes() {
    PropMeshes m;
    m.near[static_cast<std::size_t>(PropKind::GrassTuft)] = share(grassTuft());
    m.near[static_cast<std::size_t>(PropKind::Flower)] = share(flower());
    m.near[static_cast<std::size_t>(PropKind::Bush)] = share(bush());
    m.far[static_cast<std::size_t>(PropKind::Bush)] = share(lumpy(0.9f, 4, 3, 0.7f, 5, {235, 235, 235, 255}));
    m.near[static_cast<std::size_t>(PropKind::Rock)] = share(rock(7, 5));
    m.far[static_cast<std::size_t>(PropKind::Rock)] = share(rock(4, 3));
    m.near[static_cast<std::size_t>(PropKind::Log)] = share(log());
    return m;
}

std::shared_ptr<const engine::Mesh> waterDiscMesh() {
    return share(disc(28, {255, 255, 255, 255}, {255, 255, 255, 255}, 2));
}

// Black throughout, so only the alpha changes from centre to rim.
std::shared_ptr<const engine::Mesh> blobShadowMesh() {
    return share(disc(12, {0, 0, 0, 150}, {0, 0, 0, 0}, 3));
}

}  // namespace content
