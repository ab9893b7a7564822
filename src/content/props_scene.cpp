/*
 * Sets out extra props in two places: around mission 1's start in the level, and a signpost at a
 * given point in the showcase. The level entry point checks that mission 1 has a setup, then calls
 * one helper per prop, each adding offsets to the start and dropping the result onto the ground.
 * The walker, the cart and the fleeing deer's path go under the setup and share its visibility,
 * while the owl and ledge are root objects. The helpers build the meshes in code, place them and
 * wire the game components to their targets.
 */
#include "content/props_scene.h"

#include "content/level/mission_data.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "game/props/edge_climb_trigger_activate.h"
#include "game/props/look.h"
#include "game/props/movetowards.h"
#include "game/props/testanimator.h"
#include "game/props/testing.h"
#include "game/props/walkable.h"
#include "game/props/way_points.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>

namespace content {

namespace {

// Offsets from mission 1's start, all more than 20 m out, none where the
// barrel, crate or shade tree stand (those go towards the herd).
constexpr std::array<glm::vec3, 4> kWalkerPoints{
    {{-30.0f, 0, -24.0f}, {-44.0f, 0, -6.0f}, {-30.0f, 0, 14.0f}, {-20.0f, 0, -14.0f}}};
// These too are offsets from mission 1's start. Their zero height is replaced by the ground's, or
// leaves the start's own height when there is no ground function.
constexpr glm::vec3 kWalkerStart{-26.0f, 0, -34.0f};
constexpr glm::vec3 kCartStart{24.0f, 0, -30.0f};
constexpr glm::vec3 kCartTarget{36.0f, 0, -38.0f};
constexpr glm::vec3 kOwlPost{-24.0f, 0, 22.0f};
constexpr glm::vec3 kLedge{30.0f, 0, 18.0f};
// Looked up by name under the setup; if the deer is renamed, no flight path is made.
constexpr const char* kFleeDeer = "STAG 4";
constexpr float kMarkerSize = 2.0f;

std::shared_ptr<const engine::Mesh> keep(engine::Mesh mesh) {
    mesh = engine::flatShaded(mesh);
    mesh.recalculateBounds();
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

// Works on its own copy and returns it, so a shape can be made, painted and appended in one
// expression.
engine::Mesh coloured(engine::Mesh mesh, glm::u8vec4 color) {
    mesh.setColor(color);
    return mesh;
}

// The pack sits at -z, so the hiker's front is +z.
std::shared_ptr<const engine::Mesh> hikerMesh() {
    static const auto mesh = [] {
        engine::Mesh m = coloured(engine::makeCylinder(0.28f, 0.8f, 8), {220, 110, 30, 255});  // jacket
        engine::appendMesh(m, coloured(engine::makeCylinder(0.22f, 0.8f, 8), {60, 70, 90, 255}), {0, -0.8f, 0});
        engine::appendMesh(m, coloured(engine::makeSphere(0.2f, 8, 6), {230, 190, 150, 255}), {0, 0.6f, 0});
        engine::appendMesh(m, coloured(engine::makeBox({0.4f, 0.5f, 0.22f}), {90, 120, 60, 255}), {0, 0.05f, -0.3f});
        return keep(std::move(m));
    }();
    return mesh;
}

std::shared_ptr<const engine::Mesh> cartMesh() {
    static const auto mesh = [] {
        engine::Mesh m = coloured(engine::makeBox({1.2f, 0.5f, 1.8f}), {140, 95, 50, 255});
        // The two loops pair each side with each end, giving four wheel blocks.
        for (float x : {-0.65f, 0.65f})
            for (float z : {-0.55f, 0.55f})
                engine::appendMesh(m, coloured(engine::makeBox({0.1f, 0.5f, 0.5f}), {50, 40, 30, 255}), {x, -0.2f, z});
        engine::appendMesh(m, coloured(engine::makeBox({1.1f, 0.3f, 1.6f}), {210, 190, 90, 255}), {0, 0.35f, 0});
        return keep(std::move(m));
    }();
    return mesh;
}

std::shared_ptr<const engine::Mesh> owlMesh() {
    static const auto mesh = [] {
        // The post runs from -1 to 1 about the origin, and the body, radius 0.25 at 1.25, rests
        // exactly on its top. Eyes and beak are at +z, the owl's front.
        engine::Mesh m = coloured(engine::makeCylinder(0.09f, 2.0f, 6), {100, 75, 50, 255});  // post
        engine::appendMesh(m, coloured(engine::makeSphere(0.25f, 8, 6), {120, 95, 70, 255}), {0, 1.25f, 0});
        engine::appendMesh(m, coloured(engine::makeSphere(0.18f, 8, 6), {140, 110, 80, 255}), {0, 1.58f, 0.02f});
        for (float x : {-0.07f, 0.07f})
            engine::appendMesh(m, coloured(engine::makeSphere(0.045f, 6, 4), {250, 200, 40, 255}), {x, 1.62f, 0.16f});
        engine::appendMesh(m, coloured(engine::makeCone(0.03f, 0.08f, 4), {60, 50, 40, 255}), {0, 1.55f, 0.18f});
        return keep(std::move(m));
    }();
    return mesh;
}

std::shared_ptr<const engine::Mesh> markerMesh(glm::u8vec4 color) {
    // Not kept in a static as the other meshes are, because the colour differs by caller; every
    // call builds a new mesh.
    return keep(coloured(engine::makeCylinder(0.12f, 1.4f, 6), color));
}

std::shared_ptr<const engine::Mesh> ledgeMesh() {
    static const auto mesh = keep(coloured(engine::makeBox({4.0f, 1.6f, 2.0f}), {120, 120, 115, 255}));
    return mesh;
}

glm::vec3 grounded(const GroundHeight& ground, glm::vec3 p) {
    if (ground) p.y = ground(p.x, p.z);
    return p;
}

// The position is in world space even under a parent. A null parent makes a root object.
engine::SceneObject& meshObject(engine::World& world, engine::SceneObject* parent, std::string name, glm::vec3 at,
                                std::shared_ptr<const engine::Mesh> mesh) {
    engine::SceneObject& o = world.createObject(std::move(name), parent);
    o.transform().setPosition(at);
    o.addComponent<engine::MeshRenderer>().mesh = std::move(mesh);
    return o;
}

// Searches depth first: a child's whole branch is looked through before its next sibling. The
// root's own name is not tested, the first match wins, and null means none was found.
engine::SceneObject* findBelow(engine::SceneObject& root, std::string_view name) {
    for (engine::SceneObject* child : root.children()) {
        if (child->name() == name) return child;
        if (auto* deeper = findBelow(*child, name)) return deeper;
    }
    return nullptr;
}

// Makes four markers and a walker, and gives the walker both the WayPoints component and a list of
// the markers.
void placeWalker(engine::World& world, engine::SceneObject& setup, glm::vec3 start, const GroundHeight& ground) {
    engine::SceneObject& holder = world.createObject("WalkerWayPoints", &setup);
    auto& points = holder.addComponent<game::WayPoints>();
    std::vector<engine::Ref<engine::SceneObject>> destinations;
    for (std::size_t i = 0; i < kWalkerPoints.size(); ++i) {
        glm::vec3 at = grounded(ground, start + kWalkerPoints[i]);
        // The marker is 1.4 tall and centred, so 0.7 stands it on the ground.
        engine::SceneObject& point = meshObject(world, &holder, "WalkerPoint" + std::to_string(i),
                                                at + glm::vec3(0, 0.7f, 0), markerMesh({200, 60, 50, 255}));
        point.setTag("Target");
        auto& box = point.addComponent<engine::BoxCollider>();
        // A 2 m cube about the marker's middle, from 0.3 below the ground to 1.7 above it. As a
        // trigger it detects the walker without blocking him.
        box.size = glm::vec3(kMarkerSize);
        box.isTrigger = true;
        destinations.emplace_back(point);
        // The markers take slots 0 to 3 and the holder slot 4. A fifth walker point would land in
        // slot 4 and be overwritten below.
        points.targetArray[i] = point;
    }
    points.targetArray[4] = holder;  // the holder itself marks the round's middle

    engine::SceneObject& walker = meshObject(
        world, &setup, "Walker", grounded(ground, start + kWalkerStart) + glm::vec3(0, 1.0f, 0), hikerMesh());
    auto& agent = walker.addComponent<engine::NavMeshAgent>();
    agent.speed = 1.6f;
    // Same radius as the capsule below, so the path keeps the clearance the body needs.
    agent.radius = 0.35f;
    auto& capsule = walker.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    // Kinematic, so the agent moves the walker and gravity and knocks do not.
    walker.addComponent<engine::RigidBody>().isKinematic = true;
    auto& walkable = walker.addComponent<game::Walkable>();
    walkable.wayPoint = points;
    // Only the four markers are in this list, not the holder. It is moved away here, so
    // destinations must not be used afterwards.
    walkable.targetArray = std::move(destinations);
}

// The deer must already stand in its place, since its position is read once, here, to lay the
// path.
void armFlee(engine::World& world, engine::SceneObject& setup, glm::vec3 start, const GroundHeight& ground,
             engine::SceneObject& player) {
    engine::SceneObject* deer = findBelow(setup, kFleeDeer);
    // Without that deer this step is left out and the other props are still placed.
    if (!deer) return;
    // Straight away from the start, far past the herd's own paths.
    glm::vec3 away = deer->transform().position() - start;
    away.y = 0.0f;
    // A deer standing on the start itself has no direction away from it, so +z is taken and
    // normalizing zero is avoided.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0, 0, 1);
    engine::SceneObject& path = world.createObject("FleePath", &setup);
    // Points lie 25, 50 and 75 m beyond the deer, each at its own ground height. A deer 40 m from
    // the start gets them 65, 90 and 115 m out.
    for (int i = 1; i <= 3; ++i)
        world.createObject("FleePath " + std::to_string(i), &path)
            .transform()
            .setPosition(grounded(ground, deer->transform().position() + away * (25.0f * static_cast<float>(i))));
    auto& flee = deer->addComponent<game::testing>();
    flee.ijazat = true;
    flee.players = player;
    // The points are tied to the path only as its children, and they exist before the component is
    // added; keep that parentage and order.
    flee.NEWPATH.emplace_back(path.addComponent<engine::WaypointPath>());
}

// The target is an empty object about 14.4 m from the cart, at (12, -8) from it. Both are raised
// by the same 0.5 m.
void placeCart(engine::World& world, engine::SceneObject& setup, glm::vec3 start, const GroundHeight& ground) {
    engine::SceneObject& target = world.createObject("MoveTowardsTarget", &setup);
    target.transform().setPosition(grounded(ground, start + kCartTarget) + glm::vec3(0, 0.5f, 0));
    engine::SceneObject& cart = meshObject(world, &setup, "MoveTowardsProp",
                                           grounded(ground, start + kCartStart) + glm::vec3(0, 0.5f, 0), cartMesh());
    cart.addComponent<game::movetowards>().target = target;
}

void placeOwl(engine::World& world, glm::vec3 start, const GroundHeight& ground, engine::SceneObject& player) {
    // No parent, so the owl stays when mission 1's setup is switched off, though its post is
    // measured from that mission's start.
    engine::SceneObject& owl = meshObject(world, nullptr, "WatchingOwl",
                                          grounded(ground, start + kOwlPost) + glm::vec3(0, 1.0f, 0), owlMesh());
    owl.addComponent<game::Look>().target = player;
}

void placeLedge(engine::World& world, glm::vec3 start, const GroundHeight& ground) {
    glm::vec3 at = grounded(ground, start + kLedge);
    engine::SceneObject& ledge = meshObject(world, nullptr, "EdgeClimbLedge", at + glm::vec3(0, 0.8f, 0), ledgeMesh());
    auto& climb = ledge.addComponent<engine::BoxCollider>();
    // The same size as the ledge's mesh, so once enabled the solid part matches what is seen.
    climb.size = {4.0f, 1.6f, 2.0f};
    climb.setEnabled(false);  // solid only once someone has stepped up to it
    engine::SceneObject& trigger = world.createObject("EdgeClimbTrigger");
    // Centred 2 m in front and 2 m deep, the volume covers z from -3 to -1 and ends right at the
    // ledge's face. It reaches from the ground to 2 m up.
    trigger.transform().setPosition(at + glm::vec3(0, 1.0f, -2.0f));
    auto& volume = trigger.addComponent<engine::BoxCollider>();
    volume.size = {4.0f, 2.0f, 2.0f};
    volume.isTrigger = true;
    // Despite the field's name, what it gets is the ledge's solid collider, not a trigger.
    trigger.addComponent<game::EdgeClimbTriggerActivate>().triggerToActivate = climb;
}

}  // namespace

void placeLevelSceneProps(engine::World& world, const MissionSetups& setups, const MissionsData& data,
                          const GroundHeight& ground, engine::SceneObject& player) {
    // Entry 1 is mission 1. With no setup there, nothing is placed, not even the owl and ledge
    // that don't hang under it.
    if (setups.setups.size() < 2 || !setups.setups[1]) return;
    engine::SceneObject& setup = *setups.setups[1];
    // Only the setups were checked, so the data must hold mission 1 as well.
    const glm::vec3 start = data.missions[1].start;
    placeWalker(world, setup, start, ground);
    armFlee(world, setup, start, ground, player);
    placeCart(world, setup, start, ground);
    placeOwl(world, start, ground, player);
    placeLedge(world, start, ground);
}

void placeShowcaseProps(engine::World& world, glm::vec3 at) {
    // A signpost whose arm swings, spins or hops as keys A, B and C are held.
    engine::SceneObject& post = meshObject(world, nullptr, "AnimatorTestPost", at, markerMesh({140, 100, 60, 255}));
    // The clips find this child by the name "Arm", so the name has to match their keys. The post's
    // origin is its middle, and the arm is 0.55 above that.
    meshObject(world, &post, "Arm", at + glm::vec3(0.0f, 0.55f, 0.0f),
               keep(coloured(engine::makeBox({1.2f, 0.25f, 0.06f}), {230, 200, 80, 255})));
    auto& animation = post.addComponent<engine::Animation>();
    auto idle = engine::AnimationClip::create("Idle", 1.0f, engine::WrapMode::Loop);
    // One key is enough to hold the arm level.
    idle->addRotationKey("Arm", 0.0f, glm::quat(1, 0, 0, 0));
    auto swing = engine::AnimationClip::create("Swing", 1.0f, engine::WrapMode::Loop);
    // First and last keys are equal, so the loop closes without a jump.
    swing->addRotationKey("Arm", 0.0f, glm::angleAxis(glm::radians(-25.0f), glm::vec3(0, 0, 1)));
    swing->addRotationKey("Arm", 0.5f, glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 0, 1)));
    swing->addRotationKey("Arm", 1.0f, glm::angleAxis(glm::radians(-25.0f), glm::vec3(0, 0, 1)));
    auto spin = engine::AnimationClip::create("Spin", 1.2f, engine::WrapMode::Loop);
    // Quarter turns, because a rotation between two keys takes the shortest way: from 0 straight
    // to 360 degrees the arm would not move. The fifth key, at 1.2 s, is the starting pose again.
    for (int i = 0; i <= 4; ++i)
        spin->addRotationKey("Arm", 0.3f * static_cast<float>(i),
                             glm::angleAxis(glm::radians(90.0f * static_cast<float>(i)), glm::vec3(0, 1, 0)));
    auto hop = engine::AnimationClip::create("Hop", 0.6f, engine::WrapMode::Loop);
    // Positions are relative to the post. The hop starts and ends at 0.55, where the arm was
    // built, and peaks at 0.8.
    hop->addPositionKey("Arm", 0.0f, {0.0f, 0.55f, 0.0f});
    hop->addPositionKey("Arm", 0.3f, {0.0f, 0.8f, 0.0f});
    hop->addPositionKey("Arm", 0.6f, {0.0f, 0.55f, 0.0f});
    for (auto& clip : {idle, swing, spin, hop}) animation.addClip(clip);
    animation.defaultClip = "Idle";
    animation.playAutomatically = true;
    auto& animator = post.addComponent<engine::StateAnimator>();
    animator.setInteger("move", 0);
    // The names must be those the clips were created with. Value 0 has no entry here; Idle is set
    // as the default clip instead.
    animator.onInteger("move", 1, "Swing");
    animator.onInteger("move", 2, "Spin");
    animator.onInteger("move", 3, "Hop");
    // Added last, when the clips and the animator's entries are in place.
    post.addComponent<game::Testanimator>();
}

}  // namespace content
