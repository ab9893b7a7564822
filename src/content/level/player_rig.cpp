#include "content/level/player_rig.h"

#include "content/sounds.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_overlay.h"
#include "engine/ui/ui_rect.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "kit/effects/level_fade.h"
#include "kit/effects/pain_flash.h"
#include "kit/hud/health_text.h"
#include "kit/player/camera_control.h"
#include "kit/player/movement_controller.h"
#include "kit/weapons/weapon.h"

namespace content {

namespace {
constexpr float kEyeHeight = 1.6f;

// A full-screen overlay template, kept switched off; the player copies it.
engine::SceneObject& fullScreenTemplate(engine::World& world, const char* name, int drawOrder) {
    engine::SceneObject& object = world.createObject(name);
    object.transform().setPosition({0.5f, 0.5f, 0.0f});
    auto& overlay = object.addComponent<engine::ScreenOverlay>();
    overlay.screenSize = {1.0f, 1.0f};
    overlay.color = engine::Color::clear();
    overlay.drawOrder = drawOrder;
    return object;
}

engine::SceneObject& healthOverlayTemplate(engine::World& world) {
    engine::SceneObject& root = world.createObject("healthGuiObj");
    root.addComponent<engine::Canvas>().sortOrder = 5;
    auto text = [&](const char* name, glm::vec2 offset, engine::Color color) {
        engine::SceneObject& object = world.createObject(name, &root);
        object.addComponent<engine::UiRect>().place({0.0f, 0.0f}, glm::vec2(130.0f, 40.0f) + offset, {220.0f, 44.0f});
        auto& label = object.addComponent<engine::Label>();
        label.fontSize = 32.0f;
        label.alignment = engine::TextAlign::MiddleLeft;
        object.addComponent<kit::HealthText>().textColor = color;
    };
    text("HealthText", {0.0f, 0.0f}, engine::Color::white());
    text("HealthText Shadow", {2.0f, -2.0f}, {0.0f, 0.0f, 0.0f, 0.35f});
    root.setActive(false);
    return root;
}
}  // namespace

PlayerRig buildPlayerRig(engine::World& world, const GameSounds& sounds) {
    PlayerRig rig;
    engine::SceneObject& player = world.createObject("FPS Player");
    rig.player = &player;
    // First on the player: the intents are fresh when the player and the weapons read them.
    player.addComponent<game::InputControl>();
    player.addComponent<kit::MovementController>();
    // The first source plays pain and death, the second the hit marker.
    player.addComponent<engine::AudioSource>();
    player.addComponent<engine::AudioSource>();
    game::FPSPlayer& fps = player.addComponent<game::FPSPlayer>();
    rig.fps = &fps;

    engine::SceneObject& camera = world.createObject("Main Camera", &player);
    camera.setTag("MainCamera");
    camera.transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
    camera.addComponent<engine::Camera>();
    camera.addComponent<engine::AudioListener>();
    camera.addComponent<kit::CameraControl>();
    rig.camera = &camera;

    engine::SceneObject& weapons = world.createObject("weaponObj", &camera);
    engine::SceneObject& pistol = world.createObject("M1911", &weapons);
    rig.weapon = &pistol.addComponent<kit::Weapon>();

    fps.painLittle = sounds.painLittle;
    fps.painBig = sounds.painBig;
    fps.painDrown = sounds.painDrown;
    fps.die = sounds.die;
    fps.dieDrown = sounds.dieDrown;
    rig.weapon->blockSound = sounds.block;
    fps.WeaponBehaviorComponent = rig.weapon;

    engine::SceneObject& pain = fullScreenTemplate(world, "painFadeObj", 10);
    pain.addComponent<kit::PainFlash>();
    pain.setActive(false);
    engine::SceneObject& fade = fullScreenTemplate(world, "levelLoadFadeObj", 20);
    fade.addComponent<kit::LevelFade>();
    fade.setActive(false);
    fps.painFadeObj = pain;
    fps.levelLoadFadeObj = fade;
    fps.healthGuiObj = healthOverlayTemplate(world);
    return rig;
}

}  // namespace content
