// The use ray on a small fixture: a quick tap uses a usable pickup within
// reach, a long press or one beyond reach does not, a destroyed pickup reads
// as none; the command ray sends following NPCs at most every 0.5 s; the
// backstab test needs a living NPC that has the player behind it.

#include "player_fixture.h"

#include "engine/physics/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "game/progress/character_damage.h"
#include "kit/npc/npc_brain.h"
#include "kit/npc/npc_registry.h"
#include "kit/pickups/pickups.h"
#include "kit/weapons/weapon.h"

#include <gtest/gtest.h>

namespace {

struct UseRayFixture : PlayerFixture {
    UseRayFixture() {
        fps->rayMask = static_cast<int>(engine::layerBit(0) | engine::layerBit(13));
        fps->hitPoints = 50.0f;
    }

    // The use ray rests for 0.4 s after a sprint ends, and the clock starts as if one just had.
    void settle() { seconds(0.5f); }

    engine::SceneObject& box(const char* name, glm::vec3 at, int layer, glm::vec3 size = glm::vec3(0.6f)) {
        engine::SceneObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }

    kit::HealthPickup& medkit(float distance) {
        engine::SceneObject& o = box("Medkit", {0.0f, 1.6f, distance}, 0);
        o.setTag("Usable");
        auto& pickup = o.addComponent<kit::HealthPickup>();
        pickup.healAmt = 20.0f;
        return pickup;
    }

    void tapUse(int heldFrames) {
        world.controls().pressButton("Use");
        frames(heldFrames);
        world.controls().releaseButton("Use");
        frames(3);
    }
};

TEST(UseRay, AQuickTapUsesAPickupInReachAndTheKeptHitLetsGoOfIt) {
    UseRayFixture f;
    f.medkit(1.5f);
    f.settle();
    EXPECT_TRUE(f.fps->crosshairTextureState) << "the pickup reticle shows";
    f.tapUse(6);
    EXPECT_FLOAT_EQ(f.fps->hitPoints, 70.0f);
    f.frames(2);
    EXPECT_EQ(f.world.find("Medkit"), nullptr);
    EXPECT_EQ(f.fps->objToPickup.get(), nullptr);
    EXPECT_FALSE(f.fps->crosshairTextureState) << "back to the aiming reticle";
}

TEST(UseRay, ALongPressOrAPickupOutOfReachIsNotUsed) {
    UseRayFixture held;
    held.medkit(1.5f);
    held.settle();
    held.tapUse(30);  // half a second
    EXPECT_FLOAT_EQ(held.fps->hitPoints, 50.0f);

    UseRayFixture far;
    far.medkit(3.0f);  // reach is 2.1
    far.settle();
    EXPECT_FALSE(far.fps->crosshairTextureState);
    far.tapUse(6);
    EXPECT_FLOAT_EQ(far.fps->hitPoints, 50.0f);
}

TEST(UseRay, AKeptPickupThatIsDestroyedReadsAsNone) {
    UseRayFixture f;
    kit::HealthPickup& pickup = f.medkit(1.5f);
    f.settle();
    f.world.controls().pressButton("Use");
    f.frames(2);
    ASSERT_NE(f.fps->objToPickup.get(), nullptr);
    f.world.destroy(pickup.object());
    f.frames(2);
    EXPECT_EQ(f.fps->objToPickup.get(), nullptr);
    f.world.controls().releaseButton("Use");
    f.frames(3);
    EXPECT_FLOAT_EQ(f.fps->hitPoints, 50.0f);
}

TEST(UseRay, TheCommandRaySendsFollowersAtMostEveryHalfSecond) {
    UseRayFixture f;
    engine::SceneObject& manager = f.world.createObject("NPC Manager");
    auto& registry = manager.addComponent<kit::NpcRegistry>();
    engine::SceneObject& npc = f.world.createObject("Friend");
    npc.transform().setPosition({5.0f, 0.0f, -5.0f});
    auto& brain = npc.addComponent<kit::NpcBrain>();
    brain.followPlayer = true;
    brain.speed = 0.0f;
    // Ground far ahead: beyond the short ray, within the long one.
    f.box("Ground", {0.0f, 1.6f, 20.0f}, 0, glm::vec3(4.0f));
    f.settle();
    ASSERT_EQ(registry.Npcs.size(), 1u);
    f.world.controls().pressButton("Use");
    f.frames(2);
    EXPECT_TRUE(brain.hasMoveTarget);
    EXPECT_NEAR(brain.moveTarget.z, 18.0f, 0.01f);
    float commanded = f.fps->moveCommandedTime;
    EXPECT_GT(commanded, 0.0f);
    // Still holding: the press was spent on that command.
    f.seconds(1.0f);
    EXPECT_FLOAT_EQ(f.fps->moveCommandedTime, commanded);
    f.world.controls().releaseButton("Use");
    f.frames(2);
    brain.hasMoveTarget = false;
    f.world.controls().pressButton("Use");
    f.frames(2);
    EXPECT_TRUE(brain.hasMoveTarget);
    EXPECT_GT(f.fps->moveCommandedTime, commanded + 0.5f);
}

TEST(UseRay, BackstabNeedsAMeleeWeaponAndALivingNpcWithThePlayerBehind) {
    struct Case {
        const char* what;
        float meleeSwingDelay;
        bool behind;
        float npcHealth;
        bool expected;
    };
    const Case cases[] = {
        {"knife behind a living NPC", 0.5f, true, 100.0f, true},
        {"a gun", 0.0f, true, 100.0f, false},
        {"facing the player", 0.5f, false, 100.0f, false},
        {"a dead NPC", 0.5f, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        UseRayFixture f;
        auto& weapon = f.world.createObject("Knife").addComponent<kit::Weapon>();
        weapon.meleeSwingDelay = c.meleeSwingDelay;
        f.fps->WeaponBehaviorComponent = weapon;
        engine::SceneObject& npc = f.box("Guard", {0.0f, 1.6f, 1.5f}, 13);
        // Facing away from the player (+Z) puts the player behind it.
        npc.transform().setRotation(engine::eulerToQuat({0.0f, c.behind ? 0.0f : 180.0f, 0.0f}));
        auto& brain = npc.addComponent<kit::NpcBrain>();
        brain.speed = 0.0f;
        npc.addComponent<game::CharacterDamage>().hitPoints = c.npcHealth;
        f.settle();
        EXPECT_EQ(f.fps->canBackstab, c.expected) << c.what;
        EXPECT_EQ(f.fps->AIComponent.get(), &brain) << c.what;
    }
}

}  // namespace
