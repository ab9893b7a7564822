/*
 * Builds one hidden template per impact effect, plus a flat disc for the bullet mark, and returns
 * pointers to them. A table gives each effect its name, colour, size, lifetime and shape, and its
 * row number is also its slot in the result. The objects are children of the given parent; the
 * result only points at them.
 */
#include "content/weapons/impact_templates.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "kit/weapons/impact_puff.h"

#include <memory>

namespace content {

namespace {
struct PuffLook {
    const char* name;
    engine::Color color;
    float size;
    float lifetime;
    bool chips;  // small blocks flung about instead of a soft ball
};
// Row order is the lookup order, so moving a row changes which surface gets which effect. The
// table needs at least as many rows as the result has slots, because the build loop counts slots
// and indexes this table.
constexpr PuffLook kLooks[] = {
    {"DirtPuff", {0.42f, 0.32f, 0.2f, 0.85f}, 0.22f, 0.7f, false},
    {"GrassPuff", {0.36f, 0.5f, 0.22f, 0.8f}, 0.2f, 0.6f, false},
    {"WoodChips", {0.72f, 0.55f, 0.32f, 1.0f}, 0.12f, 0.5f, true},
    {"BloodSpray", {0.55f, 0.03f, 0.03f, 0.95f}, 0.16f, 0.5f, false},
    {"WaterSplash", {0.8f, 0.9f, 1.0f, 0.7f}, 0.3f, 0.8f, false},
    {"StoneDust", {0.62f, 0.62f, 0.6f, 0.8f}, 0.16f, 0.5f, true},
};

// Merges a few simple shapes into one mesh, so a puff is drawn by a single renderer. The shapes
// scale with size: at 0.12 the chips are boxes made with 0.042, the second one offset by (0.072,
// 0.048, 0.024).
std::shared_ptr<const engine::Mesh> puffMesh(float size, bool chips) {
    engine::Mesh mesh;
    if (chips) {
        const glm::vec3 places[] = {{0.0f, 0.0f, 0.0f}, {0.6f, 0.4f, 0.2f}, {-0.5f, 0.7f, 0.3f}, {0.2f, -0.4f, 0.5f}};
        for (glm::vec3 p : places) engine::appendMesh(mesh, engine::makeBox(glm::vec3(size * 0.35f)), p * size);
    } else {
        engine::appendMesh(mesh, engine::makeSphere(size * 0.5f, 6, 4), {0.0f, 0.0f, 0.0f});
        engine::appendMesh(mesh, engine::makeSphere(size * 0.32f, 6, 4), {size * 0.35f, size * 0.2f, size * 0.15f});
        engine::appendMesh(mesh, engine::makeSphere(size * 0.28f, 6, 4), {-size * 0.3f, size * 0.25f, size * 0.2f});
    }
    mesh = engine::flatShaded(mesh);
    // Bounds are worked out last, from the finished vertices.
    mesh.recalculateBounds();
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}
}  // namespace

ImpactTemplates buildImpactTemplates(engine::World& world, engine::SceneObject& parent) {
    ImpactTemplates out;
    for (std::size_t i = 0; i < out.effects.size(); ++i) {
        const PuffLook& look = kLooks[i];
        engine::SceneObject& puff = world.createObject(look.name, &parent);
        auto& renderer = puff.addComponent<engine::MeshRenderer>();
        renderer.mesh = puffMesh(look.size, look.chips);
        renderer.shading = engine::Shading::Transparent;
        renderer.color = look.color;
        renderer.drawDistance = 120.0f;
        auto& motion = puff.addComponent<kit::ImpactPuff>();
        // The motion component gets the same colour as the renderer, so the two have to be changed
        // together.
        motion.color = look.color;
        motion.lifetime = look.lifetime;
        puff.setActive(false);
        out.effects[i] = &puff;
    }
    engine::SceneObject& mark = world.createObject("BulletMark", &parent);
    auto& renderer = mark.addComponent<engine::MeshRenderer>();
    engine::Mesh disc = engine::makeCylinder(0.025f, 0.002f, 8);
    for (engine::Vertex& v : disc.vertices) {
        // A quarter turn about X: the cylinder's axis (0, 1, 0) becomes (0, 0, 1). It is a pure
        // rotation, not a mirroring, so the triangles keep their winding; the normals need the
        // same turn or the lighting would not match the faces.
        v.position = {v.position.x, -v.position.z, v.position.y};  // flat across +Z
        v.normal = {v.normal.x, -v.normal.z, v.normal.y};
    }
    // The turn swaps the disc's thin and wide directions, so bounds from before it would no longer
    // fit.
    disc.recalculateBounds();
    renderer.mesh = std::make_shared<const engine::Mesh>(std::move(disc));
    renderer.shading = engine::Shading::Transparent;
    renderer.color = {0.06f, 0.05f, 0.04f, 1.0f};
    renderer.drawDistance = 60.0f;
    mark.setActive(false);
    out.mark = &mark;
    return out;
}

}  // namespace content
