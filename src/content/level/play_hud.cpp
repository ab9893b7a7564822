#include "content/level/play_hud.h"

#include "content/level/level_ground.h"
#include "content/level/level_hud.h"
#include "content/level/player_rig.h"
#include "content/level/player_sounds.h"
#include "content/level/reticles.h"
#include "content/ui/widgets.h"
#include "engine/core/world.h"
#include "engine/input/capture_pointer.h"
#include "engine/input/show_touch_button.h"
#include "engine/input/show_touch_controls.h"
#include "engine/physics/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_overlay.h"
#include "engine/ui/ui_rect.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "kit/hud/hunger_text.h"
#include "kit/hud/thirst_text.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"

#include <algorithm>
#include <string>

namespace content {

namespace {
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr float kRimMargin = 40.0f;  // metres short of the ground's edge

// A centred overlay template of the crosshair's kind, kept switched off.
engine::SceneObject& reticleTemplate(engine::World& world, const char* name, int drawOrder) {
    engine::SceneObject& object = world.createObject(name);
    object.transform().setPosition({0.5f, 0.5f, 0.0f});
    object.addComponent<engine::ScreenOverlay>().drawOrder = drawOrder;
    object.setActive(false);
    return object;
}

// A need's readout: a text and its shadow, as the health overlay has, on its own canvas.
template <typename Text>
engine::SceneObject& needTemplate(engine::World& world, const char* name, const std::string& textName, float y) {
    engine::SceneObject& root = world.createObject(name);
    root.addComponent<engine::Canvas>().sortOrder = 5;
    auto text = [&](const std::string& objectName, glm::vec2 offset, engine::Color color) {
        engine::SceneObject& object = world.createObject(objectName, &root);
        object.addComponent<engine::UiRect>().place(kTopLeft, glm::vec2(150.0f, y) + offset, {260.0f, 36.0f});
        auto& label = object.addComponent<engine::Label>();
        label.fontSize = 26.0f;
        label.alignment = engine::TextAlign::MiddleLeft;
        object.addComponent<Text>().textColor = color;
    };
    // The first text is the one whose colour warns; the second is its shadow.
    text(textName, {0.0f, 0.0f}, engine::Color::white());
    text(textName + " Shadow", {2.0f, -2.0f}, {0.0f, 0.0f, 0.0f, 0.35f});
    root.setActive(false);
    return root;
}

engine::SceneObject& helpTemplate(engine::World& world) {
    engine::SceneObject& root = world.createObject("helpGuiObj");
    root.addComponent<engine::Canvas>().sortOrder = 4;
    engine::Label& hint = ui::label(world, root, "Controls Hint",
                                    "Move: left stick or WASD   Look: drag or mouse   Fire: FIRE or click   Aim: AIM",
                                    {kBottom, {0.0f, 24.0f}, {1100.0f, 30.0f}}, 20.0f);
    hint.color = {1.0f, 1.0f, 1.0f, 0.45f};
    root.setActive(false);
    return root;
}
}  // namespace

void buildPlayHud(engine::World& world, const LevelHud& hud, const PlayerRig& rig) {
    game::FPSPlayer& fps = *rig.fps;
    engine::SceneObject& play = *hud.playmodePanel;

    // The on-screen controls and the held desktop mouse live and die with the play screen
    // (and hide under the panels shown over it: buildLevelScreens).
    engine::SceneObject& controls = world.createObject("Touch Controls", &play);
    // The briefing and the mission panel cover play without closing it.
    controls.addComponent<engine::ShowTouchControls>().coveredBy = {*hud.missionInfoPanel, *hud.missionPanel};
    controls.addComponent<engine::CapturePointer>();
    // The fire control under them: a panel over play hides it with the rest, while its own
    // switch stays the one InputControl.FireButton and automatic firing set.
    engine::SceneObject& fire = world.createObject("FireButton", &controls);
    fire.addComponent<engine::ShowTouchButton>().control = "Fire";
    rig.input->FireButton = fire;
    ui::button(world, play, "PauseButton", "II", {kTop, {150.0f, -40.0f}, {64.0f, 52.0f}}, fps, "PauseFunc");

    Reticles reticles = makeReticles();
    fps.aimingReticle = reticles.aiming;
    fps.hitmarkerReticle = reticles.hitMarker;
    fps.pickupReticle = reticles.pickup;
    fps.swapReticle = reticles.swap;
    fps.noPickupReticle = reticles.noPickup;
    fps.pickupTex = reticles.pickup;
    fps.CrosshairGuiObj = reticleTemplate(world, "CrosshairGuiObj", 5);
    fps.hitmarkerGuiObj = reticleTemplate(world, "hitmarkerGuiObj", 6);
    fps.crosshairSize = 0.035f;
    fps.hungerGuiObj = needTemplate<kit::HungerText>(world, "hungerGuiObj", "HungerText", -235.0f);
    fps.thirstGuiObj = needTemplate<kit::ThirstText>(world, "thirstGuiObj", "ThirstText", -271.0f);
    fps.helpGuiObj = helpTemplate(world);
    fps.MissionPanel = hud.missionPanel;
    // What the use ray sees: props, breakables and creatures (body, head); not the player.
    fps.rayMask = static_cast<int>(engine::layerBit(0) | engine::layerBit(1) | engine::layerBit(10) |
                                   engine::layerBit(13) | engine::layerBit(15));

    PlayerSounds sounds = playerSounds(world);
    fps.hitMarker = sounds.hitMarker;
    fps.enterBulletTimeFx = sounds.enterBulletTime;
    fps.exitBulletTimeFx = sounds.exitBulletTime;
    if (auto* sights = rig.player->getComponent<kit::SightsController>()) {
        sights->sightsUpSnd = sounds.sightsUp;
        sights->sightsDownSnd = sounds.sightsDown;
    }
}

void fencePlayer(const PlayerRig& rig, const LevelGround& ground) {
    const TerrainHeights& h = ground.plan.heights;
    if (h.samplesX < 2 || h.samplesZ < 2) return;
    glm::vec2 centre{h.origin.x + h.width() * 0.5f, h.origin.z + h.depth() * 0.5f};
    rig.walker->rimCenter = centre;
    rig.walker->rimRadius = std::max(0.0f, std::min(h.width(), h.depth()) * 0.5f - kRimMargin);
}

}  // namespace content
