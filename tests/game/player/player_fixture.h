/*
 * Assembles a player inside its own seeded world, so a test can reach the parts through plain
 * pointers and step time itself. The constructor only creates and links objects and runs no tick,
 * so a test must step the world before relying on start-up work. Both ways of stepping use ticks
 * of a sixtieth of a second. The pointers belong to the world and end with it.
 */
#pragma once
// A small player rig built in the test: "FPS Player" with the input mapper,
// the movement controller, sights and FPSPlayer, a camera at eye height
// looking along +Z, and the crosshair and hit-marker templates.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_overlay.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "kit/player/camera_control.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"

struct PlayerFixture {
    engine::World world{engine::WorldOptions{.seed = 5}};
    engine::SceneObject* root = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* camera = nullptr;
    game::FPSPlayer* fps = nullptr;
    game::InputControl* input = nullptr;

    // Without the root, the pointer stays null and the player is created with a null parent.
    explicit PlayerFixture(bool withRoot = true) {
        if (withRoot) root = &world.createObject("Player Rig");
        player = &world.createObject("FPS Player", root);
        input = &player->addComponent<game::InputControl>();
        input->AutomaticFiring = false;
        player->addComponent<kit::MovementController>();
        player->addComponent<kit::SightsController>();
        player->addComponent<engine::AudioSource>();
        player->addComponent<engine::AudioSource>();
        fps = &player->addComponent<game::FPSPlayer>();
        engine::SceneObject& pivot = world.createObject("Camera Pivot", player);
        pivot.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        camera = &world.createObject("Main Camera", &pivot);
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        camera->addComponent<kit::CameraControl>();
        fps->CrosshairGuiObj = overlayTemplate("CrosshairGuiObj");
        fps->hitmarkerGuiObj = overlayTemplate("hitmarkerGuiObj");
    }

    engine::SceneObject& overlayTemplate(const char* name) {
        engine::SceneObject& o = world.createObject(name);
        o.addComponent<engine::ScreenOverlay>();
        // Switched off because it is a template: it should exist for the player to refer to
        // without showing itself.
        o.setActive(false);
        return o;
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.25 s gives 15 frames. Times below half a frame give none.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};
