#pragma once
// A tiny scene for one weapon: "FPS Player" with FPSPlayer, its main camera
// looking along +Z at eye height, the weapon holder with the impact effects
// and a pool, and the weapon itself facing where the camera faces.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "game/player/fps_player.h"
#include "game/progress/character_damage.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/pool/object_pool.h"
#include "kit/weapons/weapon_effects.h"

#include <gtest/gtest.h>

namespace weapons_test {

struct WeaponScene {
    engine::World world;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* camera = nullptr;
    game::FPSPlayer* fps = nullptr;
    kit::WeaponEffects* effects = nullptr;
    game::WeaponBehavior* weapon = nullptr;

    explicit WeaponScene(std::uint64_t seed = 11) : world(engine::WorldOptions{.seed = seed}) {
        player = &world.createObject("FPS Player");
        player->setLayer(2);
        fps = &player->addComponent<game::FPSPlayer>();
        camera = &world.createObject("Main Camera", player);
        camera->setTag("MainCamera");
        camera->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        engine::SceneObject& holder = world.createObject("weaponObj", camera);
        effects = &holder.addComponent<kit::WeaponEffects>();
        engine::SceneObject& gun = world.createObject("Rifle", &holder);
        weapon = &gun.addComponent<game::WeaponBehavior>();
        weapon->myTransform = gun;
        weapon->mainCamTransform = camera;
        weapon->playerObj = player;
        weapon->weaponObj = holder;
        weapon->FPSPlayerComponent = fps;
        weapon->WeaponEffectsComponent = effects;
        weapon->bulletMask = static_cast<int>(~engine::layerBit(2));
        weapon->liquidMask = weapon->bulletMask & ~0x40000;
        weapon->range = 100.0f;
        weapon->damage = 25;
        weapon->useWeaponKick = false;
    }

    // A box collider standing at `at`, on a layer, with a damage receiver when asked.
    engine::SceneObject& box(const char* name, glm::vec3 at, glm::vec3 size, int layer, const char* tag = nullptr,
                             float hitPoints = 0.0f) {
        engine::SceneObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        if (tag) o.setTag(tag);
        o.addComponent<engine::BoxCollider>().size = size;
        if (hitPoints > 0.0f) o.addComponent<game::CharacterDamage>().hitPoints = hitPoints;
        return o;
    }

    float hitPointsOf(engine::SceneObject& o) { return o.getComponent<game::CharacterDamage>()->hitPoints; }
};

}  // namespace weapons_test
