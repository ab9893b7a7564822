/*
 * Places a barrel, a crate and a shade tree for each mission that has both a setup and data. Spots
 * are chosen on the flat from the mission's start and its first deer, then dropped onto the
 * ground, and the builders raise each object by half its height where its origin is at its middle.
 * The meshes are made once and shared between missions. The barrels and trees are returned by
 * mission number; the crates are reached only through the scene.
 */
#include "content/props/level_props.h"

#include "content/landscape/tree_meshes.h"
#include "content/level/mission_data.h"
#include "content/props/explosion_look.h"
#include "content/weapons/mechanics_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "kit/projectiles/explosion_effect.h"
#include "kit/props/breakable_object.h"
#include "kit/props/explosive_object.h"
#include "kit/props/falling_fruit.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace content {

namespace {
constexpr float kBarrelDistance = 25.0f;
constexpr float kShadeTreeDistance = 12.0f;
constexpr float kCanopyHeight = 5.0f;
// The crown's radius in world metres, whatever the tree's own scale.
constexpr float kCanopyRadius = 2.6f;
constexpr float kEyeHeight = 1.6f;
constexpr int kPropLayer = 0;
constexpr int kBreakableLayer = 1;

// Takes the mesh by value, so the caller's temporary can be moved in, shaded, measured and frozen
// as const for sharing.
std::shared_ptr<const engine::Mesh> keep(engine::Mesh mesh) {
    mesh = engine::flatShaded(mesh);
    mesh.recalculateBounds();
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

std::shared_ptr<const engine::Mesh> barrelMesh() {
    static const auto mesh = [] {
        engine::Mesh m = engine::makeCylinder(0.3f, 0.9f, 10);
        m.setColor({178, 40, 30, 255});
        for (float y : {-0.3f, 0.3f}) {
            // Hoops and stripe are 0.01 and 0.005 wider than the barrel; at equal radius their
            // surfaces would coincide and flicker.
            engine::Mesh hoop = engine::makeCylinder(0.31f, 0.05f, 10);
            hoop.setColor({70, 70, 72, 255});
            engine::appendMesh(m, hoop, {0.0f, y, 0.0f});
        }
        engine::Mesh band = engine::makeCylinder(0.305f, 0.16f, 10);
        band.setColor({230, 200, 40, 255});  // the warning stripe
        engine::appendMesh(m, band, {0.0f, 0.0f, 0.0f});
        return keep(std::move(m));
    }();
    return mesh;
}

std::shared_ptr<const engine::Mesh> crateMesh() {
    static const auto mesh = [] {
        engine::Mesh m = engine::makeBox({0.8f, 0.8f, 0.8f});
        m.setColor({150, 110, 60, 255});
        engine::Mesh slat = engine::makeBox({0.84f, 0.12f, 0.84f});
        slat.setColor({110, 78, 40, 255});
        engine::appendMesh(m, slat, {0.0f, 0.0f, 0.0f});
        return keep(std::move(m));
    }();
    return mesh;
}

std::shared_ptr<const engine::Mesh> fruitMesh() {
    static const auto mesh = [] {
        engine::Mesh m = engine::makeSphere(0.08f, 8, 6);
        m.setColor({200, 60, 40, 255});
        return keep(std::move(m));
    }();
    return mesh;
}

// With no ground function the point keeps the height it came with.
float groundAt(const GroundHeight& ground, glm::vec3 p) {
    return ground ? ground(p.x, p.z) : p.y;
}

// Horizontal unit direction. A zero or purely vertical vector gives +z instead of a division by
// zero.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    float len = glm::length(v);
    return len > 1e-4f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

// Positive angles turn +z towards +x: (0, 0, 1) turned by 90 degrees gives (1, 0, 0). The result
// is level whatever height dir had.
glm::vec3 turnedAboutUp(glm::vec3 dir, float degrees) {
    const float r = glm::radians(degrees);
    return {dir.x * std::cos(r) + dir.z * std::sin(r), 0.0f, -dir.x * std::sin(r) + dir.z * std::cos(r)};
}

// Distance is measured on the flat, so a start on a hill counts as near as one on the level. Entry
// 0 is passed over because missions count from 1. A margin of 0 accepts every spot.
bool clearOfStarts(const MissionsData& data, glm::vec3 p, float margin) {
    for (std::size_t m = 1; m < data.missions.size(); ++m) {
        glm::vec3 d = data.missions[m].start - p;
        d.y = 0.0f;
        if (glm::length(d) < margin) return false;
    }
    return true;
}

// The mission number indexes the data unchecked, so it must be a valid entry. A mission without
// deer uses +z as its base direction.
glm::vec3 awayFromStart(const MissionsData& data, int mission, float distance, float turnDegrees, float margin) {
    const MissionData& m = data.missions[static_cast<std::size_t>(mission)];
    const glm::vec3 toDeer = m.deer.empty() ? glm::vec3(0.0f, 0.0f, 1.0f) : flat(m.deer.front().position - m.start);
    glm::vec3 dir = turnedAboutUp(toDeer, turnDegrees);
    // Twelve steps of 30 degrees try the full circle, and the first clear spot wins. For a barrel
    // the headings are 25, 55, 85 degrees and so on from the line to the deer.
    for (int i = 0; i < 12; ++i) {
        glm::vec3 p = m.start + dir * distance;
        if (clearOfStarts(data, p, margin)) return p;
        dir = turnedAboutUp(dir, 30.0f);
    }
    // By now dir has come round to its first heading again, which is used at twice the distance.
    return m.start + dir * (distance * 2.0f);
}

void addSource(engine::SceneObject& o) {
    auto& source = o.addComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    source.minDistance = 6.0f;
    source.maxDistance = 400.0f;
}

engine::SceneObject& buildCrate(engine::World& world, engine::SceneObject& parent, glm::vec3 position,
                                const MechanicsSounds& sounds) {
    engine::SceneObject& crate = world.createObject("Crate", &parent);
    crate.setLayer(kBreakableLayer);
    // The position given is the ground point; half the 0.8 box lifts it to stand there.
    crate.transform().setPosition(position + glm::vec3(0.0f, 0.4f, 0.0f));
    auto& r = crate.addComponent<engine::MeshRenderer>();
    r.mesh = crateMesh();
    crate.addComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    addSource(crate);
    auto& breakable = crate.addComponent<kit::BreakableObject>();
    breakable.breakSound = sounds.crateBreak;
    breakable.intactRenderer = r;
    return crate;
}

// A broadleaf tree whose crown stops the sun, with a marker "ShadeSpot" on
// the ground where the crown's shadow falls on a standing player's eyes.
engine::SceneObject& buildShadeTree(engine::World& world, engine::SceneObject& parent, glm::vec3 position,
                                    glm::vec3 sunForward, const GroundHeight& ground) {
    // Made once, on the first tree, and shared by the later ones.
    static const std::array<TreeMeshes, kTreeKinds> trees = makeTreeMeshes();
    engine::SceneObject& tree = world.createObject("ShadeTree", &parent);
    tree.setLayer(kPropLayer);
    tree.transform().setPosition(position);
    // Scale comes before the children: they are placed in world coordinates, and scaling the tree
    // afterwards would move them. It also stretches the trunk's collider from 4 to 4.8 m.
    tree.transform().setLocalScale(glm::vec3(1.2f));
    auto& r = tree.addComponent<engine::MeshRenderer>();
    r.mesh = trees[static_cast<std::size_t>(TreeKind::Broadleaf)].near;
    r.farMesh = trees[static_cast<std::size_t>(TreeKind::Broadleaf)].far;
    auto& trunk = tree.addComponent<engine::CapsuleCollider>();
    trunk.radius = trunkRadius(TreeKind::Broadleaf);
    trunk.height = 4.0f;
    trunk.center = {0.0f, 2.0f, 0.0f};

    engine::SceneObject& crown = world.createObject("Crown", &tree);
    crown.setLayer(kPropLayer);
    crown.transform().setPosition(position + glm::vec3(0.0f, kCanopyHeight, 0.0f));
    crown.transform().setLocalScale(glm::vec3(1.0f));
    // Divided by the tree's scale, which the crown inherits: 2.6 / 1.2 is about 2.17, and times
    // 1.2 it is 2.6 m again.
    crown.addComponent<engine::SphereCollider>().radius = kCanopyRadius / 1.2f;

    engine::SceneObject& fruit = world.createObject("Fruit", &tree);
    fruit.setLayer(kPropLayer);
    // At 5 - 2.6 - 0.2 = 2.2 m up, the fruit hangs below the crown's sphere and doesn't touch it.
    fruit.transform().setPosition(position + glm::vec3(0.8f, kCanopyHeight - kCanopyRadius - 0.2f, 0.3f));
    auto& fr = fruit.addComponent<engine::MeshRenderer>();
    fr.mesh = fruitMesh();
    fruit.addComponent<engine::SphereCollider>().radius = 0.08f;
    auto& body = fruit.addComponent<engine::RigidBody>();
    body.mass = 0.2f;
    // Kinematic, so gravity leaves the fruit hanging.
    body.isKinematic = true;
    fruit.addComponent<kit::FallingFruit>();

    // The sun shines along sunForward: the crown's shadow at eye height lies that way from the crown.
    const float down = std::max(-sunForward.y, 0.2f);
    // Sideways travel of the light per metre of fall. The floor of 0.2 keeps a low sun from
    // throwing the spot far off, or a level one from dividing by zero.
    const glm::vec3 along = glm::vec3(sunForward.x, 0.0f, sunForward.z) / down;
    // The light falls 5 - 1.6 = 3.4 m from crown to eyes. With the default sun that is 0.74 / 0.67
    // * 3.4, about 3.8 m along +z.
    glm::vec3 spot = position + along * (kCanopyHeight - kEyeHeight);
    spot.y = groundAt(ground, spot);
    world.createObject("ShadeSpot", &tree).transform().setPosition(spot);
    return tree;
}
}  // namespace

glm::vec3 barrelSpot(const MissionsData& data, int mission) {
    // A couple of metres in hand, so standing it on the ground never brings it inside the limit.
    return awayFromStart(data, mission, kBarrelDistance, 25.0f, kExplosivePropMinStartDistance + 2.0f);
}

engine::SceneObject& buildExplosiveBarrel(engine::World& world, engine::SceneObject& parent, glm::vec3 position,
                                          const MechanicsSounds& sounds) {
    engine::SceneObject& barrel = world.createObject("ExplosiveBarrel", &parent);
    barrel.setLayer(kPropLayer);
    // The mesh is centred on its origin, so half of the 0.9 height puts its foot on the given
    // point.
    barrel.transform().setPosition(position + glm::vec3(0.0f, 0.45f, 0.0f));
    auto& r = barrel.addComponent<engine::MeshRenderer>();
    r.mesh = barrelMesh();
    auto& shape = barrel.addComponent<engine::CapsuleCollider>();
    shape.radius = 0.3f;
    shape.height = 0.9f;
    addSource(barrel);
    auto& explosive = barrel.addComponent<kit::ExplosiveObject>();
    explosive.explosionSound = sounds.explosion;
    explosive.intactRenderer = r;
    explosive.effect = buildExplosionLook(world, barrel);
    return barrel;
}

MissionProps placeMissionProps(engine::World& world, const MissionSetups& setups, const MissionsData& data,
                               const GroundHeight& ground, const MechanicsSounds& sounds) {
    MissionProps props;
    // Both lists are as long as the setups, so a mission number indexes them directly; skipped
    // missions stay null and callers must check.
    props.barrels.assign(setups.setups.size(), nullptr);
    props.shadeTrees.assign(setups.setups.size(), nullptr);
    // Used only when the scene has no object named "Sun".
    glm::vec3 sunForward{0.0f, -0.67f, 0.74f};
    if (engine::SceneObject* sun = world.findAny("Sun")) sunForward = sun->transform().forward();

    // The batch spans all the building. The skip inside the loop only continues, so endBatch is
    // still reached.
    world.beginBatch();
    for (std::size_t m = 1; m < setups.setups.size() && m < data.missions.size(); ++m) {
        engine::SceneObject* setup = setups.setups[m];
        if (!setup) continue;
        engine::SceneObject& holder = world.createObject("Props", setup);
        const int mission = static_cast<int>(m);
        glm::vec3 barrel = barrelSpot(data, mission);
        // barrelSpot returns the start's height, so the ground height has to be set before
        // building.
        barrel.y = groundAt(ground, barrel);
        props.barrels[m] = &buildExplosiveBarrel(world, holder, barrel, sounds);

        // Beyond the barrel as seen from the start, and shifted along x. If outward is +z, the
        // crate is (1.2, 0, 1.6) from the barrel, exactly 2 m away.
        glm::vec3 crate = barrel + flat(barrel - data.missions[m].start) * 1.6f + glm::vec3(1.2f, 0.0f, 0.0f);
        crate.y = groundAt(ground, crate);
        buildCrate(world, holder, crate, sounds);

        // Margin 0 means the first heading is taken: 12 m out, on the other side of the line to
        // the deer from the barrel's first heading.
        glm::vec3 tree = awayFromStart(data, mission, kShadeTreeDistance, -50.0f, 0.0f);
        // Sunk 10 cm so the trunk's foot doesn't show a gap on sloping ground.
        tree.y = groundAt(ground, tree) - 0.1f;
        props.shadeTrees[m] = &buildShadeTree(world, holder, tree, sunForward, ground);
    }
    world.endBatch();
    return props;
}

}  // namespace content
