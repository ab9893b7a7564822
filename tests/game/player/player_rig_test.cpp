// The player's set-up and the parts of its frame a scene script cannot reach:
// the layer pairs, the recorded fixed step, the rig root, the crosshair's
// size in pixels, the mapper's dead zone and the one failure call of rule 6.

#include "player_fixture.h"

#include "engine/input/capture_pointer.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/screen.h"
#include "game/progress/extra_work.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each pair that is off is checked in both orders, so a table filled on one side only would fail.
// The pairs that stay on are near neighbours of the silenced ones: 11-12 is off but 11-11 is on,
// and 8-2, 8-12 and 8-13 are off but 8-8, 2-12 and 0-13 are on. Set-up that muted a whole layer
// would therefore be caught too.
TEST(PlayerSetUp, StopsCollisionsOfTheFixedLayerPairsOnly) {
    PlayerFixture f;
    f.frames();
    engine::PhysicsWorld& physics = engine::physicsOf(f.world);
    const std::pair<int, int> off[] = {{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}};
    for (auto [a, b] : off) {
        EXPECT_TRUE(physics.getIgnoreLayerCollision(a, b)) << a << "-" << b;
        EXPECT_TRUE(physics.getIgnoreLayerCollision(b, a)) << b << "-" << a;
    }
    const std::pair<int, int> on[] = {{0, 0}, {13, 15}, {11, 11}, {8, 8}, {0, 13}, {2, 12}};
    for (auto [a, b] : on) EXPECT_FALSE(physics.getIgnoreLayerCollision(a, b)) << a << "-" << b;
}

TEST(PlayerSetUp, RecordsTheConfiguredFixedStepNotTheCurrentOne) {
    PlayerFixture f;
    // A previous level left in slow motion.
    f.world.clock().fixedDeltaTime = 0.007f;
    // The two values belong together: 0.02 * 0.35 = 0.007. They are written before this test's
    // first frames(), because a player that recorded the step it found would keep 0.007 as its
    // normal step.
    f.world.clock().timeScale = 0.35f;
    f.frames();
    EXPECT_FLOAT_EQ(f.fps->initialFixedTime, 0.02f);
    EXPECT_FLOAT_EQ(f.world.clock().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(f.world.clock().fixedDeltaTime, 0.02f);
}

TEST(PlayerSetUp, TakesTheRigRootApartAndKeepsThePlayerTopLevel) {
    PlayerFixture f;
    // Hung under the rig root on purpose. The reference is read again after the frames, so this
    // child has to be released from the root before the root goes, and not go with it.
    engine::SceneObject& npcManager = f.world.createObject("NPC Manager", f.root);
    f.frames(2);
    EXPECT_EQ(f.player->transform().parent(), nullptr);
    EXPECT_EQ(npcManager.transform().parent(), nullptr);
    EXPECT_EQ(f.world.find("Player Rig"), nullptr);

    // Without a root the step is skipped, once, by name.
    PlayerFixture bare(false);
    bare.frames(3);
    EXPECT_EQ(bare.player->transform().parent(), nullptr);
    EXPECT_NE(bare.world.find("FPS Player"), nullptr);
}

TEST(PlayerSetUp, SourcesAndOverlaysAreFoundAndCentred) {
    PlayerFixture f;
    f.frames();
    // ASSERT ends the test here on a null, because the lines below dereference these pointers.
    ASSERT_NE(f.fps->otherfx.get(), nullptr);
    ASSERT_NE(f.fps->hitmarkfx.get(), nullptr);
    EXPECT_NE(f.fps->otherfx.get(), f.fps->hitmarkfx.get());
    EXPECT_EQ(f.fps->otherfx->spatialBlend, 0.0f);
    EXPECT_EQ(f.fps->hitmarkfx->spatialBlend, 0.0f);
    ASSERT_NE(f.fps->CrosshairGuiTexture.get(), nullptr);
    ASSERT_NE(f.fps->hitmarkerGuiTexture.get(), nullptr);
    EXPECT_TRUE(f.fps->CrosshairGuiTexture->enabled());
    // The hit marker starts switched off while the crosshair starts on, although both are found in
    // the same set-up.
    EXPECT_FALSE(f.fps->hitmarkerGuiTexture->enabled());
    EXPECT_EQ(f.fps->CrosshairGuiObjInstance->transform().position(), glm::vec3(0.5f, 0.5f, 0.0f));
}

TEST(Crosshair, IsASquareOfItsShareOfTheScreenWidthAndFollowsAResize) {
    PlayerFixture f;
    f.fps->crosshairSize = 0.05f;
    engine::Screen& screen = engine::screenOf(f.world);
    screen.width = 1280;
    screen.height = 720;
    f.frames();
    // A reference into the live texture. The side comes from the width alone: 1280 * 0.05 = 64,
    // where the height would give 36. The offset is minus half the side, which centres the square
    // on its anchor.
    const engine::PixelRect& r = f.fps->CrosshairGuiTexture->pixelInset;
    EXPECT_FLOAT_EQ(r.width, 64.0f);
    EXPECT_FLOAT_EQ(r.height, 64.0f);
    EXPECT_FLOAT_EQ(r.x, -32.0f);
    EXPECT_FLOAT_EQ(r.y, -32.0f);
    EXPECT_FLOAT_EQ(f.fps->hitmarkerGuiTexture->pixelInset.width, 64.0f);

    // Nothing but the screen changes here, so the frame itself has to notice it: 800 * 0.05 = 40,
    // and oldWidth then holds the new width.
    screen.width = 800;
    screen.height = 480;
    f.frames();
    EXPECT_FLOAT_EQ(f.fps->CrosshairGuiTexture->pixelInset.width, 40.0f);
    EXPECT_FLOAT_EQ(f.fps->hitmarkerGuiTexture->pixelInset.height, 40.0f);
    EXPECT_FLOAT_EQ(f.fps->oldWidth, 800.0f);

    // The screen stays at 800, so a check against oldWidth alone would miss this change: 800 * 0.1
    // = 80, offset -40.
    f.fps->crosshairSize = 0.1f;
    f.frames();
    EXPECT_FLOAT_EQ(f.fps->CrosshairGuiTexture->pixelInset.width, 80.0f);
    EXPECT_FLOAT_EQ(f.fps->CrosshairGuiTexture->pixelInset.x, -40.0f);
}

TEST(InputMapper, DeadZoneNeverGivesNaNOrAReversedStick) {
    struct Case {
        glm::vec2 stick;
        float zone;
        glm::vec2 expected;
    };
    // Past the zone the rest of the range is stretched to 0..1: a stick at 0.5 with zone 0.25
    // gives (0.5 - 0.25) / (1 - 0.25) = 1/3, with its sign kept. The other rows are where that sum
    // breaks down: a zero stick has no direction, zone 1 makes the divisor 0, zone 3 makes it
    // negative, and a NaN axis has to zero the good axis as well.
    const Case cases[] = {
        {{0.2f, 0.0f}, 0.25f, {0.0f, 0.0f}},          {{1.0f, 0.0f}, 0.25f, {1.0f, 0.0f}},
        {{0.0f, -0.5f}, 0.25f, {0.0f, -1.0f / 3.0f}}, {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {{1.0f, 0.0f}, 1.0f, {0.0f, 0.0f}},           {{1.0f, 1.0f}, 1.0f, {0.0f, 0.0f}},
        {{1.0f, 0.0f}, 3.0f, {0.0f, 0.0f}},           {{NAN, 0.5f}, 0.25f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        glm::vec2 out = game::InputControl::applyDeadzone(c.stick, c.zone);
        EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y));
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y << " zone " << c.zone;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y << " zone " << c.zone;
    }
}

TEST(MissionRules, HoldingFireAsANotFleshPlayerSchedulesOneFailureAtATime) {
    PlayerFixture f;
    engine::SceneObject& manager = f.world.createObject("ScriptManager");
    manager.setTag("ScriptManager");
    manager.addComponent<game::ExtraWork>().LevelNo = 6;
    f.player->setTag("Not Flesh");
    f.frames(2);
    f.world.controls().pressButton("Fire");
    f.frames();
    EXPECT_TRUE(f.input->fireHold);
    EXPECT_TRUE(f.fps->isCallPending("GameOverFunc"));
    // A second of holding: without the guard every frame would schedule one more.
    f.seconds(1.0f);
    f.world.controls().releaseButton("Fire");
    f.frames();
    EXPECT_FALSE(f.input->fireHold);
    // About 2.6 s after the press, and with the button up, the single call must have run out. A
    // call still pending here would mean the holding had queued more.
    f.seconds(1.6f);
    EXPECT_FALSE(f.fps->isCallPending("GameOverFunc"));
}

}  // namespace

namespace {

TEST(PlayScreen, HoldsTheDesktopMouseOnlyWhileActiveAndTimeRuns) {
    engine::World world;
    engine::SceneObject& play = world.createObject("playmodePanel");
    play.addComponent<engine::CapturePointer>();
    engine::Screen& screen = engine::screenOf(world);
    world.tick(1.0f / 60.0f);
    EXPECT_TRUE(screen.pointerCaptureWanted);
    world.clock().timeScale = 0.0f;
    world.tick(1.0f / 60.0f);
    EXPECT_FALSE(screen.pointerCaptureWanted) << "paused: the mouse is the player's again";
    world.clock().timeScale = 1.0f;
    world.tick(1.0f / 60.0f);
    EXPECT_TRUE(screen.pointerCaptureWanted);
    // No tick follows, so the capture has to be dropped by the deactivation itself and not by a
    // later frame.
    play.setActive(false);
    EXPECT_FALSE(screen.pointerCaptureWanted) << "a panel hid the play screen";
}

}  // namespace
