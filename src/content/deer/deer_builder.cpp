/*
 * Assembles a complete deer in the world: path objects first, then the root with its components,
 * then the visible model, and last the references between them. The order matters, since the
 * controller needs the finished paths and the head hit box, and the pose driver needs the joints
 * that buildDeerModel returns. The builder owns the meshes and lends them to each deer it builds.
 */
#include "content/deer/deer_builder.h"

#include "content/deer/deer_blueprint_json.h"
#include "content/deer/deer_model.h"
#include "content/deer/deer_pose.h"
#include "content/deer/deer_shape.h"
#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/physics/primitive_colliders.h"
#include "game/progress/character_damage.h"
#include "game/wildlife/dear_controller.h"

#include <cmath>
#include <string>

namespace content {

namespace {
// In DeerPath order, matching the slots of DeerBlueprint::paths.
constexpr const char* kPathNames[kDeerPathCount] = {"Roaming", "Flee", "Escape"};

// A deer gets up to speed in a few strides and turns on the spot.
constexpr float kAgentAcceleration = 12.0f;
constexpr float kAgentTurnDegrees = 360.0f;
constexpr float kAgentRadius = 0.5f;
constexpr float kAgentHeight = 1.7f;
}  // namespace

// The meshes are made along with the builder, so one builder should serve a whole herd; a builder
// per deer would make them again each time and share nothing.
DeerBuilder::DeerBuilder(Ground ground) : ground_(std::move(ground)) {}

// With a ground function the given height is thrown away, not added to the ground's. A deer meant
// to stand on a raised object would end up on the ground below it.
glm::vec3 DeerBuilder::grounded(glm::vec3 p) const {
    if (ground_) p.y = ground_(p.x, p.z);
    return p;
}

engine::SceneObject& DeerBuilder::build(engine::World& world, const DeerBlueprint& blueprint,
                                        engine::SceneObject* parent) const {
    // Components are added well before their references are set, so all of the wiring stays
    // between beginBatch and endBatch.
    world.beginBatch();
    const auto fallback = defaultDeerPaths(blueprint.position, blueprint.heading);
    std::vector<engine::Ref<engine::WaypointPath>> paths;
    for (std::size_t i = 0; i < kDeerPathCount; ++i) {
        // Chosen slot by slot: a blueprint that fills just the roaming path keeps it and takes
        // fallback[1] and fallback[2] for the other two.
        const auto& points = blueprint.paths[i].empty() ? fallback[i] : blueprint.paths[i];
        const std::string name = blueprint.name + " " + kPathNames[i];
        engine::SceneObject& holder = world.createObject(name, parent);
        // Waypoints become numbered children of the holder, such as "Deer Flee 0", and exist
        // before the path component is added.
        for (std::size_t p = 0; p < points.size(); ++p)
            world.createObject(name + " " + std::to_string(p), &holder).transform().setPosition(grounded(points[p]));
        paths.emplace_back(holder.addComponent<engine::WaypointPath>());
    }

    engine::SceneObject& deer = world.createObject(blueprint.name, parent);
    deer.setTag(blueprint.tag);
    // 16 for a "Not Flesh" deer with punishHit set, 13 otherwise.
    deer.setLayer(blueprint.bodyLayer());
    deer.transform().setPosition(grounded(blueprint.position));
    deer.transform().setRotation(engine::eulerToQuat({0.0f, blueprint.heading, 0.0f}));

    auto& agent = deer.addComponent<engine::NavMeshAgent>();
    agent.speed = game::DearController::kWalkSpeed;
    agent.acceleration = kAgentAcceleration;
    agent.angularSpeed = kAgentTurnDegrees;
    agent.radius = kAgentRadius;
    agent.height = kAgentHeight;
    deer.addComponent<engine::PathMover>().loopType = engine::PathLoopType::Loop;
    deer.addComponent<engine::StateAnimator>();
    auto& box = deer.addComponent<engine::BoxCollider>();
    box.center = deer_shape::kBodyBoxCentre;
    box.size = deer_shape::kBodyBoxSize;
    deer.addComponent<game::CharacterDamage>();
    auto& dear = deer.addComponent<game::DearController>();
    auto& pose = deer.addComponent<DeerPose>();

    // The model gets the same layer as the root, so body parts and body collider agree; the head
    // hit box sets its own.
    const DeerRig rig =
        buildDeerModel(world, deer, meshes_, {blueprint.coat, blueprint.antlers, blueprint.bodyLayer()});

    // Slots follow DeerPath order. The local list is moved from here and must not be used
    // afterwards.
    dear.NEWPATH = std::move(paths);
    dear.head = rig.headHitBox;
    dear.NormalBehaviour = true;
    dear.walk = true;

    pose.model = rig.model;
    pose.body = rig.body;
    pose.neck = rig.neck;
    pose.head = rig.head;
    pose.tail = rig.tail;
    // Hips and knees keep the DeerLeg order, so index i means the same leg in both lists.
    pose.hips.assign(rig.hips.begin(), rig.hips.end());
    pose.knees.assign(rig.knees.begin(), rig.knees.end());
    // Spread over the grazing round by where the deer stands.
    pose.idleOffset = std::fmod(std::abs(blueprint.position.x * 0.37f + blueprint.position.z * 0.61f), 9.0f);
    world.endBatch();
    return deer;
}

}  // namespace content
