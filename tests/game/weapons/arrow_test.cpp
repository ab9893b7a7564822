// A loosed arrow carries the share of the draw it was loosed at: extra
// damage and its speed factor are that share, whatever the launch force
// (at the default force of 0 the share would otherwise be 0 / 0).

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/player/fps_player.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/pool/object_pool.h"
#include "kit/projectiles/arrow_projectile.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// The smallest rig a bow can shoot from: the player carries the camera, the camera the weapon
// holder with its pool, and the holder the bow. The fixed seed makes any random draw in the world
// repeat from run to run.
struct BowScene {
    engine::World world{engine::WorldOptions{.seed = 4}};
    game::WeaponBehavior* bow = nullptr;
    kit::ObjectPool* pool = nullptr;

    BowScene() {
        engine::SceneObject& player = world.createObject("FPS Player");
        auto& fps = player.addComponent<game::FPSPlayer>();
        engine::SceneObject& camera = world.createObject("Main Camera", &player);
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        engine::SceneObject& holder = world.createObject("weaponObj", &camera);
        pool = &holder.addComponent<kit::ObjectPool>();
        engine::SceneObject& arrow = world.createObject("Arrow");
        arrow.addComponent<engine::SphereCollider>().radius = 0.02f;
        arrow.addComponent<engine::RigidBody>().useGravity = false;
        arrow.addComponent<kit::ArrowProjectile>().damageAdd = 40.0f;
        pool->addEntry(world.createObject("Unused"), 1);  // entry 0 means "casts rays"
        // The index depends on the order of the addEntry calls, so it is kept and given to the bow
        // instead of being written as a number.
        const int entry = pool->addEntry(arrow, 2);

        engine::SceneObject& gun = world.createObject("Bow", &holder);
        bow = &gun.addComponent<game::WeaponBehavior>();
        // Kept disabled and wired by hand below, because the tests fire the bow themselves through
        // loose().
        bow->setEnabled(false);
        bow->myTransform = gun;
        bow->mainCamTransform = camera;
        bow->playerObj = player;
        bow->weaponObj = holder;
        bow->FPSPlayerComponent = fps;
        bow->useWeaponKick = false;
        bow->projectilePoolIndex = entry;
        bow->bulletsLeft = 5;
        world.tick(1.0f / 60.0f);
    }

    // The draw is set right before each shot because firing resets it to 0. Returns null if no
    // projectile was thrown, so callers check before use.
    kit::ArrowProjectile* loose(float draw) {
        bow->fireHoldMult = draw;
        bow->FireOneShot();
        auto* thrown = bow->projectile.get();
        return thrown ? thrown->getComponent<kit::ArrowProjectile>() : nullptr;
    }
};

TEST(Arrow, CarriesTheShareOfTheDrawItWasLoosedAt) {
    // The share must come out the same with and without force: 30 * 0.25 = 7.5, and 7.5 / 30 gives
    // back 0.25, worth 40 * 0.25 = 10 extra damage. With force 0 a draw of 0.5 still has to give
    // 0.5 and 20.
    const struct { float projectileForce, draw; } cases[] = {{0.0f, 0.5f}, {0.0f, 1.0f}, {30.0f, 0.25f}};
    for (const auto& c : cases) {
        // A new scene for each case, so no spent bullet or used pool arrow carries over.
        BowScene scene;
        scene.bow->projectileForce = c.projectileForce;
        kit::ArrowProjectile* arrow = scene.loose(c.draw);
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(std::isnan(arrow->velFactor)) << "force " << c.projectileForce;
        EXPECT_FLOAT_EQ(arrow->velFactor, c.draw) << "force " << c.projectileForce;
        EXPECT_FLOAT_EQ(arrow->damageAddAmt, 40.0f * c.draw);
        EXPECT_EQ(arrow->objectPoolIndex, scene.bow->projectilePoolIndex);
        EXPECT_FLOAT_EQ(scene.bow->fireHoldMult, 0.0f) << "the draw is spent";
    }
}

}  // namespace
