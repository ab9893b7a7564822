// The spread of one pellet: inside its square cone, scaled by zoom, crouch
// and fire mode, widened by sustained fire, turned with the weapon, and the
// same sequence for the same seed.

#include "weapon_fixture.h"

#include "engine/core/transform.h"
#include "kit/player/movement_controller.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

using weapons_test::WeaponScene;

// Draws a run of directions from a new scene, so every call starts the random sequence from its
// seed. The tests here either compare such runs, take the widest of many samples to measure the
// cone, or read the spread that a single call leaves behind. Scenes are rebuilt for each case
// because every draw moves the random sequence on.
std::vector<glm::vec3> sprays(std::uint64_t seed, int count) {
    WeaponScene scene(seed);
    scene.weapon->shotSpread = 0.05f;
    std::vector<glm::vec3> out;
    for (int i = 0; i < count; ++i) out.push_back(scene.weapon->SprayDirection());
    return out;
}

TEST(SprayDirection, IsTheSameSequenceForTheSameSeed) {
    std::vector<glm::vec3> a = sprays(5, 16), b = sprays(5, 16), c = sprays(6, 16);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The limit holds for x and y separately, so a corner shot may lie further from the axis than
// 0.05. The lower bound of 0.045, nine tenths of the spread, catches a cone that has become too
// narrow, which the upper limits alone would let through.
TEST(SprayDirection, StaysInsideItsSquareConeAndFillsIt) {
    WeaponScene scene;
    scene.weapon->shotSpread = 0.05f;
    float widest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 d = scene.weapon->SprayDirection();
        EXPECT_FLOAT_EQ(d.z, 1.0f);  // not normalized: (x, y, 1) in the weapon's frame
        EXPECT_LE(std::abs(d.x), 0.05f);
        EXPECT_LE(std::abs(d.y), 0.05f);
        widest = std::max({widest, std::abs(d.x), std::abs(d.y)});
    }
    EXPECT_GT(widest, 0.045f);
}

// The factors multiply: crouching gives 0.75 and zoomed semi-automatic fire 0.2, so all together
// give 0.15, or 0.006 for a spread of 0.04.
TEST(SprayDirection, SpreadFollowsZoomCrouchAndFireMode) {
    const struct {
        bool zoomed, crouched, selectable, semi;
        float share;  // of shotSpread
    } cases[] = {
        {false, false, false, false, 1.0f}, {true, false, false, false, 1.0f / 3.0f}, {true, false, true, true, 0.2f},
        {false, false, true, true, 0.5f},   {false, true, false, false, 0.75f},       {true, true, true, true, 0.15f},
        {false, false, false, true, 1.0f},  // semi-automatic only halves it when the mode is selectable
    };
    for (const auto& c : cases) {
        WeaponScene scene;
        auto& walker = scene.player->addComponent<kit::MovementController>();
        walker.crouched = c.crouched;
        scene.weapon->FPSWalkerComponent = walker;
        scene.fps->zoomed = c.zoomed;
        scene.weapon->shotSpread = 0.04f;
        scene.weapon->fireModeSelectable = c.selectable;
        scene.weapon->semiAuto = c.semi;
        // The direction is dropped; the call is made because it stores the computed spread in
        // shotSpreadAmt.
        scene.weapon->SprayDirection();
        EXPECT_NEAR(scene.weapon->shotSpreadAmt, 0.04f * c.share, 1e-6f)
            << "zoomed " << c.zoomed << " crouched " << c.crouched << " selectable " << c.selectable;
    }
}

// With shotsBeforeRecoil at 4, five shots give 2^1.2 / 2, about 1.15, and nine give 6^1.2 / 2,
// about 4.29. The cone is thus slightly narrower just after the threshold than the flat 1.2 before
// it.
TEST(SprayDirection, SustainedFireWidensTheConeAfterTheFirstShots) {
    // Growth 1.2 up to shotsBeforeRecoil, then (n + 1 - before)^1.2 / aimDirRecoilIncrease.
    const struct {
        int justFired;
        float growth;
    } cases[] = {{0, 1.2f}, {4, 1.2f}, {5, std::pow(2.0f, 1.2f) / 2.0f}, {9, std::pow(6.0f, 1.2f) / 2.0f}};
    for (const auto& c : cases) {
        WeaponScene scene;
        scene.weapon->shotSpread = 0.01f;
        scene.weapon->useRecoilIncrease = true;
        scene.weapon->shotsBeforeRecoil = 4;
        scene.weapon->aimDirRecoilIncrease = 2.0f;
        scene.weapon->bulletsJustFired = c.justFired;
        float widest = 0.0f;
        for (int i = 0; i < 300; ++i) {
            glm::vec3 d = scene.weapon->SprayDirection();
            widest = std::max({widest, std::abs(d.x), std::abs(d.y)});
        }
        EXPECT_LE(widest, 0.01f * c.growth + 1e-6f) << c.justFired;
        EXPECT_GT(widest, 0.009f * c.growth) << c.justFired;
    }
}

// The yaw sits on the player and the pitch on the camera, so the weapon, which hangs below both,
// has to inherit the two rotations for its direction to match the view.
TEST(SprayDirection, WithoutSpreadIsExactlyWhereTheCameraLooks) {
    WeaponScene scene;
    scene.player->transform().setRotation(engine::eulerToQuat({0.0f, 90.0f, 0.0f}));
    scene.camera->transform().setLocalRotation(engine::eulerToQuat({-20.0f, 0.0f, 0.0f}));
    glm::vec3 d = scene.weapon->SprayDirection();
    glm::vec3 view = scene.camera->transform().forward();
    EXPECT_NEAR(glm::length(glm::normalize(d) - view), 0.0f, 1e-5f);
}

}  // namespace
