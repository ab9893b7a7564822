/*
 * Builds a small stage in the world: sky, sun and grass stand still, while a dolly object moves
 * along +x with the stag and the main camera as its children. The chosen motion picks both the
 * dolly's speed and the animator's "Response" number, so legs and ground speed agree. Nothing here
 * waits or takes the picture; deerPortraitSeconds() only tells the caller how long to run the
 * world first.
 */
#include "content/deer/deer_portrait_scene.h"

#include "content/deer/deer_builder.h"
#include "engine/animation/state_animator.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "game/wildlife/dear_controller.h"

#include <memory>

namespace content {

namespace {

// Carries the deer and its camera along +x together, so the deer covers
// ground (and its legs swing) while staying in the picture.
class DeerPortraitDolly : public engine::Component {
    DH_COMPONENT(DeerPortraitDolly)
public:
    float speed = 0.0f;
    // Scaling by the frame time keeps the speed the same at any frame rate, and world space keeps
    // the path on +x however the dolly is turned.
    void update() override { transform().translate({speed * time().deltaTime, 0.0f, 0.0f}, engine::Space::World); }
    static void describe(engine::Describe<DeerPortraitDolly>& d) { d.field("speed", &DeerPortraitDolly::speed); }
};

int responseFor(DeerMotion motion) {
    switch (motion) {
        case DeerMotion::Idle:
            return game::DearController::kIdlePose;
        case DeerMotion::Walk:
            return game::DearController::kWalkPose;
        case DeerMotion::Run:
            return game::DearController::kRunPose;
        case DeerMotion::Hit:
            return game::DearController::kHitPose;
        case DeerMotion::Dead:
            return game::DearController::kDeathPose;
    }
    return 0;
}

// Motions other than the two gaits get zero, which leaves the dolly standing while its update
// still runs.
float speedFor(DeerMotion motion) {
    if (motion == DeerMotion::Walk) return game::DearController::kWalkSpeed;
    if (motion == DeerMotion::Run) return game::DearController::kRunSpeed;
    return 0.0f;
}

void addMeadow(engine::World& world) {
    engine::SceneObject& sky = world.createObject("Sky");
    auto& air = sky.addComponent<engine::Atmosphere>();
    air.fogStart = 30.0f;
    air.fogEnd = 250.0f;

    engine::SceneObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({40.0f, -30.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.color = {1.0f, 0.95f, 0.85f, 1.0f};
    light.intensity = 1.05f;

    // Fine enough that the fog, worked out at the corners, does not wash out the near grass.
    engine::Mesh grass = engine::makePlane(600.0f, 600.0f, 60, 60);
    grass.setColor({92, 128, 58, 255});
    engine::SceneObject& ground = world.createObject("Meadow");
    // The mesh becomes const and shared here, so its colour has to be set before this move.
    ground.addComponent<engine::MeshRenderer>().mesh = std::make_shared<const engine::Mesh>(std::move(grass));
}

}  // namespace

float deerPortraitSeconds(DeerMotion motion) {
    switch (motion) {
        case DeerMotion::Idle:
            return 2.5f;
        case DeerMotion::Walk:
            return 1.55f;
        case DeerMotion::Run:
            return 1.07f;
        case DeerMotion::Hit:
            // The joints follow a flinch at rate 30, so after 0.06 s they have covered 1 -
            // exp(-1.8), about 83%, of the way to a fixed target.
            return 0.06f;
        case DeerMotion::Dead:
            return 2.0f;
    }
    return 1.0f;
}

void buildDeerPortraitScene(engine::World& world, DeerMotion motion) {
    addMeadow(world);

    engine::SceneObject& dolly = world.createObject("Dolly");
    dolly.addComponent<DeerPortraitDolly>().speed = speedFor(motion);

    DeerBlueprint stag;
    stag.name = "STAG 1";
    stag.heading = 90.0f;  // facing along the dolly's way
    DeerBuilder builder;
    // DeerPose takes its stride from the change in world position, so being carried by the dolly
    // is enough to swing the legs.
    engine::SceneObject& deer = builder.build(world, stag, &dolly);
    // Both lookups are used without a null check, so the builder has to supply the controller and
    // the animator.
    deer.getComponent<game::DearController>()->setEnabled(false);
    deer.getComponent<engine::StateAnimator>()->setInteger("Response", responseFor(motion));

    engine::SceneObject& eye = world.createObject("Main Camera", &dolly);
    eye.setTag("MainCamera");
    // A fallen deer is seen from higher up, as a hunter walking up to it would.
    const bool fallen = motion == DeerMotion::Dead;
    // The stag faces +x, so a camera at negative z sees its flank. Position comes before lookAt(),
    // which aims from where the camera stands.
    eye.transform().setPosition(fallen ? glm::vec3(-0.2f, 2.6f, -4.4f) : glm::vec3(-1.2f, 1.35f, -4.6f));
    eye.transform().lookAt(fallen ? glm::vec3(0.0f, 0.2f, 0.6f) : glm::vec3(0.1f, 0.75f, 0.0f));
    eye.addComponent<engine::Camera>().fieldOfView = 42.0f;
}

}  // namespace content
