/*
 * Builds the player's object tree, wires its components to one another and returns pointers to the
 * parts that other builders need. The tree runs from the player through camera pivot, camera and
 * weapon pivot to the weapon holder, so moving or turning one part carries those below it.
 * buildPlayerRig comes first and leaves the root null; encloseInRigRoot then gathers the finished
 * top-level parts under a root.
 */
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
#include "kit/npc/npc_registry.h"
#include "kit/player/camera_control.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_pivot.h"
#include "kit/world/world_recenter.h"

namespace content {

namespace {
// Sets both the pivot's local height and the walker's standing camera height; the two have to
// agree, so change it here.
constexpr float kEyeHeight = 1.6f;

// A full-screen overlay template, kept switched off; the player copies it.
engine::SceneObject& fullScreenTemplate(engine::World& world, const char* name, int drawOrder) {
    // Comes back still active and fully transparent: the caller adds its effect component and then
    // switches the object off.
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
    // Both texts share one layout, and the offset moves the shadow 2 right and 2 down: the white
    // text is placed at (130, 40), the shadow at (132, 38).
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
    player.setTag("Player");
    rig.player = &player;
    // First on the player: the intents are fresh when the player and the weapons read them.
    rig.input = &player.addComponent<game::InputControl>();
    rig.walker = &player.addComponent<kit::MovementController>();
    auto& sights = player.addComponent<kit::SightsController>();
    player.addComponent<kit::WorldRecenter>();
    // The first source plays pain and death, the second the hit marker, the third the sights.
    player.addComponent<engine::AudioSource>();
    // The sources are told apart by the order they are added in, so a new one belongs after these
    // three.
    player.addComponent<engine::AudioSource>();
    // The only one of the three wired by name, to the sights further down.
    auto& sightsSource = player.addComponent<engine::AudioSource>();
    game::FPSPlayer& fps = player.addComponent<game::FPSPlayer>();
    rig.fps = &fps;

    engine::SceneObject& pivot = world.createObject("Camera Pivot", &player);
    pivot.transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
    rig.pivot = &pivot;
    rig.mouseLook = &pivot.addComponent<kit::MouseLook>();
    // The walker gets the pivot rather than the camera as its eye, so the camera follows as the
    // pivot's child.
    rig.walker->eyeObject = pivot;
    rig.walker->standingCamHeight = kEyeHeight;

    engine::SceneObject& camera = world.createObject("Main Camera", &pivot);
    camera.setTag("MainCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    camera.addComponent<engine::AudioListener>();
    auto& control = camera.addComponent<kit::CameraControl>();
    rig.camera = &camera;

    engine::SceneObject& weaponPivot = world.createObject("Weapon Pivot", &camera);
    weaponPivot.addComponent<kit::WeaponPivot>();
    rig.weaponPivot = &weaponPivot;
    engine::SceneObject& weapons = world.createObject("weaponObj", &weaponPivot);
    rig.weaponHolder = &weapons;
    // These belong to the weapon holder and are separate from the three sources on the player.
    for (int i = 0; i < 3; ++i) weapons.addComponent<engine::AudioSource>();
    control.playerObj = player;
    control.weaponObj = weapons;
    // Gives the sights and FPSPlayer a weapon to point at before the real ones exist. Code that
    // builds the weapons has to replace both references, not just rig.weapon.
    engine::SceneObject& placeholder = world.createObject("Weapon Placeholder", &weapons);
    rig.weapon = &placeholder.addComponent<kit::Weapon>();

    // Created without a parent, like the impact effects below, so that encloseInRigRoot can move
    // both under the root beside the player.
    rig.npcManager = &world.createObject("NPC Manager");
    rig.npcManager->addComponent<kit::NpcRegistry>();
    rig.impactEffects = &world.createObject("ImpactEffects");

    // The sights were added before the camera, mouse-look and weapon existed, so their references
    // can be filled in only now.
    sights.camera = lens;
    sights.mouseLook = *rig.mouseLook;
    sights.sightsSource = sightsSource;
    sights.weapon = *rig.weapon;
    fps.painLittle = sounds.painLittle;
    fps.painBig = sounds.painBig;
    fps.painDrown = sounds.painDrown;
    fps.die = sounds.die;
    fps.dieDrown = sounds.dieDrown;
    rig.weapon->blockSound = sounds.block;
    fps.WeaponBehaviorComponent = rig.weapon;
    fps.WeaponPivotComponent = weaponPivot.getComponent<kit::WeaponPivot>();
    fps.FPSWeaponObj = weapons;
    // Despite the field's name this is the pivot, not the object with the Camera component.
    fps.FPSCameraInstance = pivot;

    // The fade templates and the health overlay stay outside the rig: PlayerRig has no pointer to
    // them, and the player reaches them through its own fields.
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

void encloseInRigRoot(engine::World& world, PlayerRig& rig) {
    engine::SceneObject& root = world.createObject("Player Rig");
    rig.root = &root;
    // Camera, weapon pivot and weapon holder come along as descendants of the player. A new
    // top-level part must be added to this list, or it stays outside the root.
    for (engine::SceneObject* part : {rig.player, rig.npcManager, rig.impactEffects})
        part->transform().setParent(&root.transform(), true);
}

}  // namespace content
