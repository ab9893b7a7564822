/*
 * Makes the spent cases in code: geometry for three kinds, and the pool templates that carry it.
 * build stacks coloured cylinders along Y, turns the stack onto Z and shades it flat; shellMesh
 * keeps one finished mesh per kind, and buildShellTemplate hangs that shared mesh on an object
 * with a collider, body, sound source and ejection behaviour. The ShellKind value indexes the
 * tables of shapes, meshes and names, so all of them must keep the enum's order.
 */
#include "content/weapons/shell_meshes.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "kit/effects/shell_ejection.h"

#include <algorithm>
#include <array>

namespace content {

namespace {
constexpr glm::u8vec4 kBrass{214, 168, 72, 255};
constexpr glm::u8vec4 kDarkBrass{170, 128, 52, 255};
constexpr glm::u8vec4 kShotgunRed{176, 34, 28, 255};

struct ShellShape {
    float radius;
    float length;
};
constexpr ShellShape kShapes[] = {
    {0.0048f, 0.021f},  // pistol
    {0.0055f, 0.048f},  // rifle
    {0.0105f, 0.066f},  // shotgun
};

engine::Mesh part(float radius, float height, glm::u8vec4 color) {
    engine::Mesh m = engine::makeCylinder(radius, height, 8);
    m.setColor(color);
    return m;
}

// Cases lie along +Z, the way the ejection port throws them.
engine::Mesh build(ShellKind kind) {
    const ShellShape s = kShapes[static_cast<int>(kind)];
    engine::Mesh mesh;
    // Offsets are fractions of the length, measured from the middle of the case. The rifle's body
    // covers -0.5 to 0.2 and its neck 0.2 to 0.5, so they meet without a gap; its rim covers -0.52
    // to -0.44 and stands out a little at the rear.
    switch (kind) {
        case ShellKind::Pistol:
            engine::appendMesh(mesh, part(s.radius, s.length, kBrass), {0.0f, 0.0f, 0.0f});
            engine::appendMesh(mesh, part(s.radius * 1.05f, s.length * 0.12f, kDarkBrass),
                               {0.0f, -s.length * 0.45f, 0.0f});
            break;
        case ShellKind::Rifle:
            engine::appendMesh(mesh, part(s.radius, s.length * 0.7f, kBrass), {0.0f, -s.length * 0.15f, 0.0f});
            engine::appendMesh(mesh, part(s.radius * 0.62f, s.length * 0.3f, kBrass), {0.0f, s.length * 0.35f, 0.0f});
            engine::appendMesh(mesh, part(s.radius * 1.05f, s.length * 0.08f, kDarkBrass),
                               {0.0f, -s.length * 0.48f, 0.0f});
            break;
        case ShellKind::Shotgun:
            engine::appendMesh(mesh, part(s.radius, s.length * 0.78f, kShotgunRed), {0.0f, s.length * 0.11f, 0.0f});
            engine::appendMesh(mesh, part(s.radius * 1.04f, s.length * 0.22f, kBrass), {0.0f, -s.length * 0.39f, 0.0f});
            break;
    }
    // Stand the case on its side along +Z.
    for (engine::Vertex& v : mesh.vertices) {
        // A quarter turn about X that takes +Y to +Z. The minus sign makes it a rotation; without
        // it the case would be mirrored and its triangles would face inwards. Normals need the
        // same turn to stay square to the surface.
        v.position = {v.position.x, -v.position.z, v.position.y};
        v.normal = {v.normal.x, -v.normal.z, v.normal.y};
    }
    mesh = engine::flatShaded(mesh);
    mesh.recalculateBounds();
    return mesh;
}
}  // namespace

std::shared_ptr<const engine::Mesh> shellMesh(ShellKind kind) {
    // All three are built on the first call; after that callers share one constant mesh per kind.
    static const std::array<std::shared_ptr<const engine::Mesh>, 3> meshes = {
        std::make_shared<const engine::Mesh>(build(ShellKind::Pistol)),
        std::make_shared<const engine::Mesh>(build(ShellKind::Rifle)),
        std::make_shared<const engine::Mesh>(build(ShellKind::Shotgun)),
    };
    return meshes[static_cast<std::size_t>(kind)];
}

engine::SceneObject& buildShellTemplate(engine::World& world, engine::SceneObject& parent, ShellKind kind,
                                        engine::AudioClip* dropSound) {
    static constexpr const char* kNames[] = {"PistolShell", "RifleShell", "ShotgunShell"};
    const ShellShape s = kShapes[static_cast<int>(kind)];
    engine::SceneObject& shell = world.createObject(kNames[static_cast<int>(kind)], &parent);
    shell.setLayer(kShellLayer);
    auto& renderer = shell.addComponent<engine::MeshRenderer>();
    renderer.mesh = shellMesh(kind);
    renderer.drawDistance = 40.0f;
    // A little larger than the case: a thinner box slips through the ground at ejection speed.
    auto& box = shell.addComponent<engine::BoxCollider>();
    // The pistol case, 0.0096 across and 0.021 long, gets a box of 0.02 by 0.02 by 0.03; the
    // shotgun shell, at 0.021 and 0.066, keeps its own size.
    box.size = {std::max(s.radius * 2.0f, 0.02f), std::max(s.radius * 2.0f, 0.02f), std::max(s.length, 0.03f)};
    auto& body = shell.addComponent<engine::RigidBody>();
    // The weapons' ejection impulse throws a case this heavy out at about 2 m/s.
    body.mass = 0.1f;
    body.drag = 0.1f;
    body.angularDrag = 0.3f;
    body.maxAngularVelocity = 40.0f;
    auto& source = shell.addComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    source.maxDistance = 25.0f;
    auto& ejection = shell.addComponent<kit::ShellEjection>();
    ejection.dropSound = dropSound;
    shell.setActive(false);
    return shell;
}

}  // namespace content
