/*
 * Builds a generated landscape, a camera that walks over it, a title and a few props. One set of
 * terrain heights ties these together: the walker stands on it and the props are placed by it.
 * Input turns into yaw, pitch and a level step each frame, and one placing function then puts the
 * camera at eye height. The camera is created at height zero and is lifted when the walker starts.
 */
#include "content/showcase_scene.h"

#include "content/props_scene.h"

#include "content/landscape/landscape.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/input/show_touch_controls.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace content {

namespace {

constexpr std::uint32_t kSeed = 7;
// On a rise at the south end, looking north-east over a wooded valley.
constexpr glm::vec2 kStart{-90.0f, -214.0f};
constexpr float kStartYaw = 28.0f;
constexpr float kStartPitch = 7.0f;

// Walks the camera over the ground at eye height: stick, WASD or gamepad to
// move, a drag, the mouse or the right stick to look.
class ShowcaseWalker : public engine::Component {
    DH_COMPONENT(ShowcaseWalker)
public:
    // Shared with the builder, whose plan is a local that ends with the build; the walker still
    // needs the heights in later frames.
    std::shared_ptr<const TerrainHeights> ground;
    float speed = 6.0f;
    float eyeHeight = 1.7f;
    float yaw = kStartYaw;
    float pitch = kStartPitch;

    // Applies the starting yaw and pitch and lifts the camera to eye height before there is any
    // input.
    void start() override { place(transform().position()); }

    void update() override {
        const engine::VirtualControls& c = world().controls();
        float dt = time().deltaTime;
        // Mouse axes are added per frame as they come, while the look stick is a rate and needs
        // the frame time: full tilt turns 90 degrees a second at any frame rate.
        float turnX = c.axis("Mouse X") * 2.0f + c.axis("Joystick Look X") * 90.0f * dt;
        float turnY = c.axis("Mouse Y") * 2.0f + c.axis("Joystick Look Y") * 90.0f * dt;
        glm::vec2 move{c.axis("Horizontal") + c.axis("Joystick Move X"),
                       c.axis("Vertical") + c.axis("Joystick Move Y")};
        if (turnX == 0.0f && turnY == 0.0f && move == glm::vec2(0.0f)) return;
        yaw += turnX;
        // Stopping at 80 degrees keeps the view from tipping over the vertical.
        pitch = std::clamp(pitch - turnY, -80.0f, 80.0f);
        // Shortens long input without stretching short input: (1, 1) becomes about (0.71, 0.71),
        // so diagonals are no faster, while a half-tilted stick still walks at half speed.
        if (glm::length(move) > 1.0f) move = glm::normalize(move);
        float a = glm::radians(yaw);
        // Yaw 0 faces +Z and 90 faces +X; the starting 28 gives about (0.47, 0, 0.88). Pitch is
        // left out, so looking up or down does not change the walking speed.
        glm::vec3 forward{std::sin(a), 0.0f, std::cos(a)};
        glm::vec3 right{std::cos(a), 0.0f, -std::sin(a)};
        place(transform().position() + (forward * move.y + right * move.x) * speed * dt);
    }

    static void describe(engine::Describe<ShowcaseWalker>& d) {
        d.field("speed", &ShowcaseWalker::speed);
        d.field("eyeHeight", &ShowcaseWalker::eyeHeight);
        d.field("yaw", &ShowcaseWalker::yaw);
        d.field("pitch", &ShowcaseWalker::pitch);
    }

private:
    void place(glm::vec3 p) {
        // With no heights set, the given height is kept as it is.
        if (ground) p.y = ground->heightAt(p.x, p.z) + eyeHeight;
        transform().setPositionAndRotation(p, engine::eulerToQuat({pitch, yaw, 0.0f}));
    }
};

void addTitle(engine::World& world) {
    engine::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().referenceResolution = {kShowcaseReferenceWidth, kShowcaseReferenceHeight};

    engine::SceneObject& panel = world.createObject("TitlePanel", &canvas);
    panel.addComponent<engine::UiRect>().place({0.5f, 1.0f}, {0.0f, -kShowcaseTitleTop},
                                               {kShowcaseTitleWidth, kShowcaseTitleHeight}, {0.5f, 1.0f});
    auto& backing = panel.addComponent<engine::Image>();
    backing.color = {0.05f, 0.07f, 0.06f, 0.62f};
    // The backing is only for reading the title, so it takes no taps or drags.
    backing.raycastTarget = false;

    engine::SceneObject& title = world.createObject("Title", &panel);
    title.addComponent<engine::UiRect>().stretch(16, 0, 16, 0);
    auto& label = title.addComponent<engine::Label>();
    label.text = "DEERHUNT  -  terrain, sky, fog and instanced trees";
    label.fontSize = 30.0f;
    label.alignment = engine::TextAlign::MiddleCenter;
    label.wrap = false;
}

}  // namespace

void buildShowcaseScene(engine::World& world) {
    LandscapeSettings settings;
    settings.seed = kSeed;
    settings.treeCount = 1200;
    settings.hillHeight = 32.0f;
    settings.clearings = {{kStart, 10.0f}};
    LandscapePlan plan = planLandscape(settings);
    auto ground = std::make_shared<const TerrainHeights>(plan.heights);
    buildLandscape(world, plan);

    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({kStart.x, 0.0f, kStart.y});
    auto& camera = eye.addComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 900.0f;
    eye.addComponent<ShowcaseWalker>().ground = ground;

    addTitle(world);
    world.createObject("Touch Controls").addComponent<engine::ShowTouchControls>();
    // The spot is 2 across and 7 ahead in z, about 7.3 from the start and so within the 10 given
    // for the clearing.
    placeShowcaseProps(world, {kStart.x + 2.0f, ground->heightAt(kStart.x + 2.0f, kStart.y + 7.0f), kStart.y + 7.0f});
}

}  // namespace content
