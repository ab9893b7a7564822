/*
 * Builds the deer's hierarchy of joints under a given root and returns pointers to the ones that
 * move, plus the head hit box. Parents are made before children: Model, Body, then neck, tail and
 * hips on the body, the head on the neck and knees on the hips. A turn of one joint therefore
 * carries everything below it. Meshes are shared with other deer, while the objects belong to this
 * one.
 */
#include "content/deer/deer_model.h"

#include "content/deer/deer_blueprint.h"
#include "content/deer/deer_shape.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {
namespace shape = deer_shape;

// Position and pitch are local to the parent. The layer is set on each object by hand, since the
// hit box below needs a different one from its parent.
engine::SceneObject& joint(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec3 at,
                           float restPitch, int layer) {
    engine::SceneObject& o = world.createObject(name, &parent);
    o.setLayer(layer);
    o.transform().setLocalPosition(at);
    if (restPitch != 0.0f) o.transform().setLocalEulerAngles({restPitch, 0.0f, 0.0f});
    return o;
}

void draw(engine::SceneObject& o, const std::shared_ptr<const engine::Mesh>& mesh) {
    o.addComponent<engine::MeshRenderer>().mesh = mesh;
}

// Both name lists follow the DeerLeg order, as do the hips and knees in the rig.
constexpr const char* kHipNames[kLegCount] = {"Front Left Leg", "Front Right Leg", "Hind Left Leg", "Hind Right Leg"};
constexpr const char* kKneeNames[kLegCount] = {"Front Left Knee", "Front Right Knee", "Hind Left Knee",
                                               "Hind Right Knee"};
}  // namespace

DeerRig buildDeerModel(engine::World& world, engine::SceneObject& root, const DeerMeshes& meshes,
                       const DeerLook& look) {
    const DeerPartMeshes& parts = meshes.parts(look.coat);
    const int layer = look.layer;
    DeerRig rig;
    rig.model = &joint(world, root, "Model", {}, 0.0f, layer);
    rig.body = &joint(world, *rig.model, "Body", shape::kBody, 0.0f, layer);
    draw(*rig.body, parts.torso);

    rig.neck = &joint(world, *rig.body, "Neck", shape::kNeck, shape::kNeckRestPitch, layer);
    draw(*rig.neck, parts.neck);
    rig.head = &joint(world, *rig.neck, "Head Joint", shape::kHead, shape::kHeadRestPitch, layer);
    draw(*rig.head, parts.head);
    // Hung on the head joint so they follow it. They have no movement of their own, so the rig
    // keeps no pointer.
    if (look.antlers) draw(joint(world, *rig.head, "Antlers", shape::kAntlers, 0.0f, layer), meshes.antlers());

    // An object of its own because the head joint already carries the body's layer. It uses
    // kHeadLayer whatever the look says, so even a deer with the forbidden body layer has a normal
    // head layer. The drawn part is named "Head Joint", this one "Head".
    rig.headHitBox = &joint(world, *rig.head, "Head", {}, 0.0f, kHeadLayer);
    auto& hit = rig.headHitBox->addComponent<engine::SphereCollider>();
    hit.center = shape::kHeadHitCentre;
    hit.radius = shape::kHeadHitRadius;

    rig.tail = &joint(world, *rig.body, "Tail", shape::kTail, shape::kTailRestPitch, layer);
    draw(*rig.tail, parts.tail);

    for (int leg = 0; leg < kLegCount; ++leg) {
        const auto i = static_cast<std::size_t>(leg);
        // Picks the thinner mesh for the front pair; the hind pair gets the thicker one.
        const bool front = leg == kFrontLeft || leg == kFrontRight;
        rig.hips[i] = &joint(world, *rig.body, kHipNames[i], shape::kHips[i], 0.0f, layer);
        draw(*rig.hips[i], front ? parts.frontUpperLeg : parts.hindUpperLeg);
        // One knee offset serves all four legs, as it is measured from the hip and not from the
        // body.
        rig.knees[i] = &joint(world, *rig.hips[i], kKneeNames[i], shape::kKnee, 0.0f, layer);
        draw(*rig.knees[i], parts.lowerLeg);
    }
    return rig;
}

}  // namespace content
