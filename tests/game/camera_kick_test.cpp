// A hit kicks the main camera toward a random offset of at least 50 degrees;
// how far depends on the hit, on zooming, and on a block.

#include "engine/core/world.h"
#include "game/player/fps_player.h"
#include "kit/player/camera_control.h"
#include "kit/weapons/weapon.h"

#include <gtest/gtest.h>

namespace {

struct KickCase {
    const char* what;
    float damage;
    bool zoomed;
    bool blockingWeapon;
    bool attackerInFront;
    bool thirdPerson;
    float share;  // of the way to the kick's target
};

// The angle the camera turned through, for a hit on a fresh player; every
// world starts from the same seed, so every case draws the same offsets.
float kickAngle(const KickCase& c) {
    engine::World world(engine::WorldOptions{.seed = 99});
    engine::SceneObject& player = world.createObject("FPS Player");
    auto& fps = player.addComponent<game::FPSPlayer>();
    engine::SceneObject& camera = world.createObject("Main Camera", &player);
    camera.setTag("MainCamera");
    camera.addComponent<kit::CameraControl>().thirdPersonActive = c.thirdPerson;
    auto& weapon = world.createObject("M1911", &camera).addComponent<kit::Weapon>();
    weapon.zoomIsBlock = c.blockingWeapon;
    weapon.blockDefenseAmt = 0.5f;
    fps.WeaponBehaviorComponent = weapon;
    engine::SceneObject& attacker = world.createObject("attacker");
    attacker.transform().setPosition({0.0f, 0.0f, c.attackerInFront ? 5.0f : -5.0f});
    world.tick(1.0f / 60.0f);

    fps.zoomed = c.zoomed;
    glm::quat before = camera.transform().localRotation();
    fps.ApplyDamage(c.damage, attacker, false);
    return engine::angleBetween(before, camera.transform().localRotation());
}

TEST(CameraKick, TurnsByTheShareTheHitEarns) {
    const KickCase full{"a hard hit, capped", 40.0f, false, false, true, false, 0.15f};
    float fullAngle = kickAngle(full);
    ASSERT_GT(fullAngle, 1.0f);
    // Offsets are at least 50 degrees on each axis, so 15% of the way is several degrees.
    EXPECT_GT(fullAngle, 0.15f * 50.0f * 0.9f);

    const KickCase cases[] = {
        {"a light hit: damage / (0.016 x 10)", 0.008f, false, false, true, false, 0.05f},
        {"zoomed with a weapon that does not block: a third", 0.024f, true, false, true, false, 0.05f},
        {"a blocked hit: the fixed amount", 40.0f, true, true, true, false, 0.025f},
        {"a guard from behind does not block: capped", 40.0f, true, true, false, false, 0.15f},
        {"third person: no kick", 40.0f, false, false, true, true, 0.0f},
    };
    for (const KickCase& c : cases) {
        // Slerp turns through that share of the whole angle.
        EXPECT_NEAR(kickAngle(c), fullAngle * c.share / full.share, 0.02f) << c.what;
    }
}

}  // namespace
