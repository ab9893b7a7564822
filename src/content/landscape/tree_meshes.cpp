/*
 * Builds a near and a far mesh for each kind of tree from coloured cylinders, cones and spheres.
 * Each kind's function makes a trunk standing on the origin, merges the crown parts or boughs into
 * it at their heights, and flat-shades the result last, when all parts are in one mesh. The far
 * versions use fewer segments and parts. trunkRadius repeats the near trunks' radii by hand, so
 * the two must change together.
 */
#include "content/landscape/tree_meshes.h"

#include "engine/render/procedural_mesh.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::Mesh;

constexpr glm::u8vec4 kBark{96, 66, 44, 255};
constexpr glm::u8vec4 kPineGreen{52, 96, 48, 255};
constexpr glm::u8vec4 kFirGreen{40, 84, 52, 255};
constexpr glm::u8vec4 kBirchBark{214, 208, 196, 255};
constexpr glm::u8vec4 kSnow{236, 240, 248, 255};
constexpr glm::u8vec4 kDeadWood{110, 90, 72, 255};

// Clamps before scaling, since converting an out-of-range float to a byte is undefined. The
// fraction is cut off, so 0.5 becomes 127; the colour's own alpha is ignored and the result is
// opaque.
glm::u8vec4 bytes(engine::Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

Mesh coloured(Mesh m, glm::u8vec4 color) {
    m.setColor(color);
    return m;
}

// The trunk's ends are in the crown and in the ground: only its side is ever seen.
Mesh trunk(float radius, float height, int segments, glm::u8vec4 bark = kBark) {
    Mesh t = coloured(engine::makeCylinder(radius, height, segments), bark);
    // Two triangles per segment, so a 6-sided trunk keeps 36 indices and loses its end caps. This
    // relies on makeCylinder's index order.
    t.indices.resize(static_cast<std::size_t>(segments) * 6);  // the side comes first
    for (auto& v : t.vertices) v.position.y += height * 0.5f;
    return t;
}

// Far away nobody looks from below: the crown's underside can go.
Mesh openCone(float radius, float height, int segments, glm::u8vec4 color) {
    Mesh cone = coloured(engine::makeCone(radius, height, segments), color);
    cone.indices.resize(static_cast<std::size_t>(segments) * 3);  // the side comes first
    return cone;
}

// Each crown part comes with the height it is lifted to. Flat shading waits until everything is
// appended, so trunk and crown get the same faceted look.
Mesh crowned(Mesh trunkPart, std::initializer_list<std::pair<Mesh, float>> crown) {
    for (const auto& [part, lift] : crown) engine::appendMesh(trunkPart, part, {0, lift, 0});
    return engine::flatShaded(trunkPart);
}

// Scales heights about y = 0, so it must run before the part is lifted, or the lift would be
// scaled too. A factor above 1 stretches, as the birch does with 1.3.
Mesh squashed(Mesh m, float factor) {
    for (auto& v : m.vertices) v.position.y *= factor;
    m.recalculateBounds();
    return m;
}

// The far mesh swaps three stacked cones for one with the widest cone's radius and the same top:
// 1.4 + 5.4 = 6.8, as 4.5 + 2.3. Keeping the outline makes the switch between them less visible.
TreeMeshes pine() {
    auto cone = [](float r, float h, int s) { return coloured(engine::makeCone(r, h, s), kPineGreen); };
    Mesh near = crowned(trunk(0.2f, 2.2f, 6),
                        {{cone(1.9f, 3.2f, 7), 1.4f}, {cone(1.45f, 2.8f, 7), 3.0f}, {cone(0.95f, 2.3f, 7), 4.5f}});
    Mesh far = crowned(trunk(0.2f, 2.2f, 3), {{openCone(1.9f, 5.4f, 6, kPineGreen), 1.4f}});
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

TreeMeshes fir() {
    auto cone = [](int s) { return coloured(engine::makeCone(1.35f, 7.0f, s), kFirGreen); };
    Mesh near = crowned(trunk(0.22f, 1.6f, 6), {{cone(8), 1.0f}});
    Mesh far = crowned(trunk(0.22f, 1.6f, 3), {{openCone(1.35f, 7.0f, 5, kFirGreen), 1.0f}});
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

TreeMeshes broadleaf(glm::u8vec4 leaves) {
    auto ball = [leaves](int segments, int rings) {
        return squashed(coloured(engine::makeSphere(2.1f, segments, rings), leaves), 0.8f);
    };
    // The squashed ball reaches 2.1 * 0.8 = 1.68 below its centre, down to 2.32, so the trunk's
    // open top at 2.8 stays hidden inside. Lifting the crown by half a metre more would expose it.
    Mesh near = crowned(trunk(0.26f, 2.8f, 6), {{ball(8, 6), 4.0f}});
    Mesh far = crowned(trunk(0.26f, 2.8f, 3), {{ball(5, 3), 4.0f}});
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

// Slim, white-barked, with a tall narrow crown in two clumps.
TreeMeshes birch(glm::u8vec4 leaves) {
    auto clump = [leaves](float r, int segments, int rings) {
        return squashed(coloured(engine::makeSphere(r, segments, rings), leaves), 1.3f);
    };
    Mesh near = crowned(trunk(0.16f, 4.2f, 6, kBirchBark), {{clump(1.3f, 7, 5), 4.4f}, {clump(0.9f, 6, 4), 6.0f}});
    Mesh far = crowned(trunk(0.16f, 4.2f, 3, kBirchBark), {{clump(1.3f, 5, 3), 4.8f}});
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

// A fir whose tiers each carry a cap of snow.
TreeMeshes snowyFir() {
    auto tier = [](float r, float h, glm::u8vec4 c) { return coloured(engine::makeCone(r, h, 7), c); };
    // Each snow cone starts a little below the tip of the green tier under it and is wider than
    // that tier there, so it covers the tip. The next green tier starts just above the snow's rim.
    Mesh near = crowned(trunk(0.22f, 1.6f, 6), {{tier(1.8f, 2.6f, kFirGreen), 0.9f},
                                                {tier(1.35f, 1.2f, kSnow), 2.4f},
                                                {tier(1.4f, 2.4f, kFirGreen), 2.6f},
                                                {tier(1.0f, 1.1f, kSnow), 4.0f},
                                                {tier(0.95f, 2.3f, kFirGreen), 4.2f},
                                                {tier(0.55f, 1.1f, kSnow), 5.5f}});
    // Both cones end at 6.9. At the snow's foot, 4.5, the green cone has narrowed to 1.8 * 2.4 / 6
    // = 0.72, so the 0.9 wide snow lies outside it.
    Mesh far = crowned(trunk(0.22f, 1.6f, 3),
                       {{openCone(1.8f, 6.0f, 5, kFirGreen), 0.9f}, {openCone(0.9f, 2.4f, 5, kSnow), 4.5f}});
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

// A leafless tree: a trunk and a few bare boughs.
TreeMeshes bare() {
    auto bough = [](float length, float radius) {
        Mesh m = coloured(engine::makeCylinder(radius, length, 4), kDeadWood);
        // Puts the bough's foot on the origin, so that tilting swings it about its foot and not
        // its middle.
        for (auto& v : m.vertices) v.position.y += length * 0.5f;
        return m;
    };
    // Tilts about X first, then yaws about Y; the other order would lean every bough the same way.
    // A 2.4 long bough at 40 degrees rises about 1.84 and reaches out about 1.54. Normals take the
    // same turn, which keeps their length.
    auto tilted = [](Mesh m, float yawDegrees, float tiltDegrees) {
        float yaw = glm::radians(yawDegrees), tilt = glm::radians(tiltDegrees);
        for (auto& v : m.vertices) {
            auto turn = [&](glm::vec3 p) {
                glm::vec3 q{p.x, p.y * std::cos(tilt) - p.z * std::sin(tilt),
                            p.y * std::sin(tilt) + p.z * std::cos(tilt)};
                return glm::vec3{q.x * std::cos(yaw) + q.z * std::sin(yaw), q.y,
                                 -q.x * std::sin(yaw) + q.z * std::cos(yaw)};
            };
            v.position = turn(v.position);
            v.normal = turn(v.normal);
        }
        return m;
    };
    Mesh near = trunk(0.24f, 4.5f, 6, kDeadWood);
    // Four boughs a quarter turn apart, from 2.4 long at height 2.2 to 1.5 long at height 4.0,
    // below the trunk's top at 4.5. They start on the trunk's axis, so their feet are hidden in
    // it.
    for (int i = 0; i < 4; ++i)
        engine::appendMesh(near, tilted(bough(2.4f - 0.3f * static_cast<float>(i), 0.09f), 90.0f * i + 20.0f, 40.0f),
                           {0.0f, 2.2f + 0.6f * static_cast<float>(i), 0.0f});
    Mesh far = trunk(0.26f, 4.5f, 3, kDeadWood);
    for (int i = 0; i < 3; ++i)
        engine::appendMesh(far, tilted(bough(2.2f, 0.14f), 120.0f * i + 20.0f, 40.0f),
                           {0.0f, 2.4f + 0.5f * static_cast<float>(i), 0.0f});
    near = engine::flatShaded(near);
    far = engine::flatShaded(far);
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

}  // namespace

std::array<TreeMeshes, kTreeKinds> makeTreeMeshes(engine::Color broadleafCrown, engine::Color birchCrown) {
    // The order must be that of TreeKind, so that a kind's value is its index here.
    return {pine(), fir(), broadleaf(bytes(broadleafCrown)), birch(bytes(birchCrown)), snowyFir(), bare()};
}

float trunkRadius(TreeKind kind) {
    switch (kind) {
        case TreeKind::Pine:
            return 0.2f;
        case TreeKind::Fir:
            return 0.22f;
        case TreeKind::Broadleaf:
            return 0.26f;
        case TreeKind::Birch:
            return 0.16f;
        case TreeKind::SnowyFir:
            return 0.22f;
        case TreeKind::Bare:
            return 0.24f;
    }
    // Reached only by a value outside the enum.
    return 0.2f;
}

}  // namespace content
