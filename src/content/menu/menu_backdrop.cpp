/*
 * Builds the scene behind the main menu and hands back its main objects. buildMenuBackdrop() plans
 * a landscape from a dusk version of an existing setting, stands a resting stag on it and aims a
 * camera that way, then lays the logo over the scene and makes the menu's panel transparent. The
 * order matters: the stag and the camera need the plan's heights, and the panel must already exist
 * to be opened up. The emblem is painted in memory from round-ended strokes, so it needs no image
 * file.
 */
#include "content/menu/menu_backdrop.h"

#include "content/deer/deer_builder.h"
#include "content/landscape/landscape.h"
#include "content/ui/widgets.h"
#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/wildlife/dear_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content {

namespace {

// Points on the ground, as x and z; the height comes from the landscape plan.
constexpr glm::vec2 kStagAt{3.0f, 11.0f};
constexpr glm::vec2 kEyeAt{0.0f, 0.0f};

// The lakeside's look, later and warmer: the sun just above the hills ahead.
Setting duskLook() {
    // A copy, so the changes below leave the setting it came from as it was.
    Setting look = *findSetting("misty lakeside");
    look.sky.sunElevation = 4.0f;
    look.sky.sunHeading = 188.0f;
    look.sky.sunSize = 2.2f;
    look.sky.fogStart = 40.0f;
    look.sky.fogEnd = 300.0f;
    look.sky.zenith = {0.16f, 0.17f, 0.36f, 1.0f};
    look.sky.horizon = {0.98f, 0.56f, 0.36f, 1.0f};
    look.sky.fog = {0.66f, 0.5f, 0.5f, 1.0f};
    look.trees.count = 260;
    look.cover.grassTufts = 1400;
    look.cover.flowers = 200;
    look.cover.bushes = 50;
    look.cover.rocks = 30;
    look.cover.logs = 6;
    look.cover.ponds = 1;
    return look;
}

// Straight lines with round ends, anti-aliased, into a picture.
struct Stroke {
    glm::vec2 a, b;
    float width;
};

// Works in two passes: first the strokes' coverage is merged into one mask, then the colour is
// blended through that mask onto what the picture already holds. Points and widths are in pixels.
void paintStrokes(engine::Picture& p, const std::vector<Stroke>& strokes, glm::vec3 colour) {
    // Each stroke covers only the texels near it: its box, not the whole picture.
    std::vector<float> cover(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), 0.0f);
    for (const Stroke& s : strokes) {
        // Past half the width plus half a pixel the coverage is zero, so a 9 pixel stroke needs a
        // margin of 5. The box is clipped to the picture, and a stroke wholly outside it gives an
        // empty loop.
        float reach = s.width * 0.5f + 0.5f;
        int x0 = std::max(static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - reach)), 0);
        int x1 = std::min(static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + reach)), p.width - 1);
        int y0 = std::max(static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - reach)), 0);
        int y1 = std::min(static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + reach)), p.height - 1);
        glm::vec2 ab = s.b - s.a;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                glm::vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // The small floor lets a stroke whose two ends coincide paint a dot instead of
                // dividing by zero.
                float t = std::clamp(glm::dot(at - s.a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                float d = glm::distance(at, s.a + ab * t);
                float& c = cover[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                 static_cast<std::size_t>(x)];
                // The larger value wins instead of the sum, so overlapping strokes of one call
                // leave no heavier spots at their joints.
                c = std::max(c, std::clamp(s.width * 0.5f - d + 0.5f, 0.0f, 1.0f));
            }
    }
    for (std::size_t i = 0; i < cover.size(); ++i) {
        if (cover[i] <= 0.0f) continue;
        std::uint8_t* px = &p.rgba[i * 4];
        float keep = 1.0f - cover[i];
        float alpha = static_cast<float>(px[3]) / 255.0f;
        // Colour is stored unmultiplied by alpha, so the blend is divided by the new alpha. Half
        // coverage on an empty pixel gives out = 0.5 and the full stroke colour; on an opaque
        // pixel it gives out = 1 and an even mix.
        float out = cover[i] + alpha * keep;
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint8_t>(
                std::clamp(
                    (colour[c] * cover[i] + static_cast<float>(px[c]) / 255.0f * alpha * keep) / std::max(out, 1e-4f),
                    0.0f, 1.0f) *
                255.0f);
        px[3] = static_cast<std::uint8_t>(out * 255.0f);
    }
}

// A ring with a stag's antlers rising out of it: the game's emblem.
std::shared_ptr<engine::Picture> emblem() {
    constexpr int kSize = 256;
    auto p = engine::Picture::make(kSize, kSize);
    std::fill(p->rgba.begin(), p->rgba.end(), std::uint8_t{0});
    std::vector<Stroke> ring;
    constexpr float kPi = std::numbers::pi_v<float>;
    // 48 short chords stand in for the circle; their round ends overlap and close the joints.
    for (int i = 0; i < 48; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / 48.0f, a1 = 2.0f * kPi * static_cast<float>(i + 1) / 48.0f;
        glm::vec2 c{128.0f, 150.0f};
        ring.push_back({c + 78.0f * glm::vec2(std::cos(a0), std::sin(a0)),
                        c + 78.0f * glm::vec2(std::cos(a1), std::sin(a1)), 9.0f});
    }
    paintStrokes(*p, ring, {0.93f, 0.82f, 0.6f});
    // Each antler: a beam curving up and out, with three tines; the right one mirrors the left.
    std::vector<Stroke> antlers;
    auto beam = [&](float side) {
        auto at = [side](float x, float y) { return glm::vec2(128.0f + side * x, y); };
        // y grows downwards here, so the beam climbs from 150 to 26 while its four strokes thin
        // from 11 to 6.5 pixels.
        const glm::vec2 beamPoints[] = {at(14, 150), at(30, 118), at(52, 88), at(66, 58), at(70, 26)};
        for (int i = 0; i + 1 < 5; ++i) antlers.push_back({beamPoints[i], beamPoints[i + 1], 11.0f - 1.5f * i});
        antlers.push_back({at(30, 118), at(14, 92), 7.0f});
        antlers.push_back({at(52, 88), at(36, 58), 6.5f});
        antlers.push_back({at(66, 58), at(90, 40), 6.0f});
    };
    beam(-1.0f);
    beam(1.0f);
    // The head between them.
    antlers.push_back({{128.0f, 150.0f}, {128.0f, 200.0f}, 30.0f});
    antlers.push_back({{112.0f, 150.0f}, {144.0f, 150.0f}, 22.0f});
    // A second call, so the antlers and head blend over the finished ring in their own lighter
    // colour.
    paintStrokes(*p, antlers, {0.95f, 0.88f, 0.72f});
    ++p->version;
    return p;
}

void buildLogo(engine::World& world, MenuBackdrop& out) {
    engine::SceneObject& canvas = ui::canvas(world, "Backdrop Canvas", kBackdropCanvasOrder);
    engine::SceneObject& logo = world.createObject("Logo", &canvas);
    logo.addComponent<engine::UiRect>().place({0.5f, 1.0f}, {0.0f, -150.0f}, {720.0f, 260.0f});
    out.logo = &logo;

    engine::SceneObject& mark = world.createObject("Emblem", &logo);
    mark.addComponent<engine::UiRect>().place({0.5f, 1.0f}, {0.0f, -70.0f}, {140.0f, 140.0f});
    auto& image = mark.addComponent<engine::Image>();
    image.picture = emblem();
    image.raycastTarget = false;

    const engine::Color cream{0.96f, 0.88f, 0.7f, 1.0f};
    // The same text as the wordmark, 4 units to the right and 4 lower, dark and about half
    // transparent.
    ui::label(world, logo, "Wordmark Shadow", "DEER HUNT", {{0.5f, 0.0f}, {4.0f, 56.0f}, {720.0f, 110.0f}}, 96.0f)
        .color = {0.1f, 0.05f, 0.05f, 0.55f};
    ui::label(world, logo, "Wordmark", "DEER HUNT", {{0.5f, 0.0f}, {0.0f, 60.0f}, {720.0f, 110.0f}}, 96.0f).color =
        cream;
    ui::label(world, logo, "Tagline", "the hunt in the wild", {{0.5f, 0.0f}, {0.0f, 8.0f}, {720.0f, 36.0f}}, 28.0f)
        .color = {0.96f, 0.88f, 0.7f, 0.8f};
}

// The menu's panel is dark and opaque on its own; over the scene it lets the
// picture through, and its plain title gives way to the logo.
void openUpMenuPanel(engine::World& world) {
    // Returns quietly without a MainPanel, so a menu built after this call would keep its dark
    // background and plain title.
    engine::SceneObject* panel = world.find("MainPanel");
    if (!panel) return;
    if (auto* background = panel->getComponent<engine::Image>()) background->color.a = 0.0f;
    for (engine::SceneObject* child : panel->children())
        if (child->name() == "Title")
            if (auto* title = child->getComponent<engine::Label>()) title->setEnabled(false);
}

}  // namespace

// The clearings are 24 spots, 6 apart from 0 to 138 along the view, widening from 7 to 20.8. The
// stag, 11 ahead, stands about 2.5 to the side of that line, well inside a clearing of about 8.
MenuBackdrop buildMenuBackdrop(engine::World& world) {
    MenuBackdrop out;
    LandscapeSettings settings;
    settings.seed = 77;
    settings.size = 420.0f;
    settings.look = duskLook();
    settings.hillHeight = 12.0f;
    // Taken from the look so that the two tree counts agree; the look has to be set first.
    settings.treeCount = settings.look.trees.count;
    settings.forestRadius = 200.0f;
    settings.calmRadius = 90.0f;
    settings.grassRadius = 70.0f;
    settings.coverRadius = 160.0f;
    // The view from the eye to the stag and on to the sunset stays open.
    for (float along = 0.0f; along < 140.0f; along += 6.0f)
        settings.clearings.push_back(
            {kEyeAt + glm::normalize(glm::vec2(0.05f, 1.0f)) * along, 7.0f + along * 0.1f, 0.0f});
    LandscapePlan plan = planLandscape(settings);
    out.landscape = buildLandscape(world, plan).root;

    // Holds the plan by reference, so the plan must outlive the builder that is given this
    // function.
    auto ground = [&plan](float x, float z) { return plan.heights.heightAt(x, z); };
    DeerBlueprint stag;
    stag.name = "Backdrop Stag";
    stag.tag = "Untagged";
    stag.position = {kStagAt.x, 0.0f, kStagAt.y};
    stag.heading = 105.0f;  // side on, head towards the camera's right
    DeerBuilder builder(ground);
    engine::SceneObject& deer = builder.build(world, stag);
    // A picture, not a hunt: no behaviour, just standing at rest.
    if (auto* controller = deer.getComponent<game::DearController>()) controller->setEnabled(false);
    // The pose is given to the animator directly, since the controller is off.
    if (auto* animator = deer.getComponent<engine::StateAnimator>())
        animator->setInteger("Response", game::DearController::kIdlePose);
    out.stag = &deer;

    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    glm::vec3 at{kEyeAt.x, ground(kEyeAt.x, kEyeAt.y) + 1.5f, kEyeAt.y};
    eye.transform().setPosition(at);
    // Aiming at half the stag's x puts it to one side of the picture, and aiming 3.2 above its
    // ground from an eye 1.5 up tilts the view upwards on level ground.
    eye.transform().lookAt(glm::vec3(kStagAt.x * 0.5f, ground(kStagAt.x, kStagAt.y) + 3.2f, kStagAt.y));
    eye.addComponent<engine::Camera>().fieldOfView = 50.0f;
    out.camera = &eye;

    buildLogo(world, out);
    openUpMenuPanel(world);
    return out;
}

}  // namespace content
