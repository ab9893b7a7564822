#include "content/landscape/tree_meshes.h"

#include "engine/render/procedural_mesh.h"

namespace content {

namespace {

using engine::Mesh;

constexpr glm::u8vec4 kBark{96, 66, 44, 255};
constexpr glm::u8vec4 kPineGreen{52, 96, 48, 255};
constexpr glm::u8vec4 kFirGreen{40, 84, 52, 255};
constexpr glm::u8vec4 kLeafGreen{86, 128, 52, 255};

Mesh coloured(Mesh m, glm::u8vec4 color) {
    m.setColor(color);
    return m;
}

// The trunk's ends are in the crown and in the ground: only its side is ever seen.
Mesh trunk(float radius, float height, int segments) {
    Mesh t = coloured(engine::makeCylinder(radius, height, segments), kBark);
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

Mesh crowned(Mesh trunkPart, std::initializer_list<std::pair<Mesh, float>> crown) {
    for (const auto& [part, lift] : crown) engine::appendMesh(trunkPart, part, {0, lift, 0});
    return engine::flatShaded(trunkPart);
}

Mesh squashed(Mesh m, float factor) {
    for (auto& v : m.vertices) v.position.y *= factor;
    m.recalculateBounds();
    return m;
}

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

TreeMeshes broadleaf() {
    auto ball = [](int segments, int rings) {
        return squashed(coloured(engine::makeSphere(2.1f, segments, rings), kLeafGreen), 0.8f);
    };
    Mesh near = crowned(trunk(0.26f, 2.8f, 6), {{ball(8, 6), 4.0f}});
    Mesh far = crowned(trunk(0.26f, 2.8f, 3), {{ball(5, 3), 4.0f}});
    return {std::make_shared<const Mesh>(std::move(near)), std::make_shared<const Mesh>(std::move(far))};
}

}  // namespace

std::array<TreeMeshes, kTreeKinds> makeTreeMeshes() {
    return {pine(), fir(), broadleaf()};
}

float trunkRadius(TreeKind kind) {
    switch (kind) {
        case TreeKind::Pine:
            return 0.2f;
        case TreeKind::Fir:
            return 0.22f;
        case TreeKind::Broadleaf:
            return 0.26f;
    }
    return 0.2f;
}

}  // namespace content
