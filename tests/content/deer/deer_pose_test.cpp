// The pose driver follows "Response" and the distance the deer covers.

#include "content/deer/deer_pose.h"
#include "content/deer/deer_builder.h"
#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "game/wildlife/dear_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using content::DeerMotion;

constexpr float kFrame = 1.0f / 60.0f;

// A built deer whose behaviour is switched off, so the test alone sets its
// "Response" and walks it along +z.
struct PosedDeer {
    engine::World world;
    engine::SceneObject* deer = nullptr;
    content::DeerPose* pose = nullptr;
    engine::StateAnimator* animator = nullptr;

    PosedDeer() {
        content::DeerBuilder builder;
        content::DeerBlueprint b;
        deer = &builder.build(world, b);
        deer->getComponent<game::DearController>()->setEnabled(false);
        pose = deer->getComponent<content::DeerPose>();
        animator = deer->getComponent<engine::StateAnimator>();
        world.tick(kFrame);
    }
    // Runs `seconds` at `speed`; calls `each` after every frame.
    template <typename F>
    void run(int response, float speed, float seconds, F each) {
        animator->setInteger("Response", response);
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            deer->transform().translate({0.0f, 0.0f, speed * kFrame}, engine::Space::World);
            world.tick(kFrame);
            each();
        }
    }
    void run(int response, float speed, float seconds) {
        run(response, speed, seconds, [] {});
    }
};

TEST(DeerPose, LegsSwingOnceAStrideOfDistanceWhateverTheSpeed) {
    struct Case {
        int response;
        float speed;
        float stride;
    };
    for (const Case c : {Case{2, 1.5f, content::kWalkStride}, Case{2, 3.0f, content::kWalkStride},
                         Case{3, 7.0f, content::kRunStride}}) {
        SCOPED_TRACE(testing::Message() << "Response " << c.response << " at " << c.speed);
        PosedDeer d;
        d.run(c.response, c.speed, 1.0f);  // up to speed
        int crossings = 0;
        float last = d.pose->angles().hip[content::kFrontLeft];
        const float seconds = 4.0f;
        d.run(c.response, c.speed, seconds, [&] {
            const float now = d.pose->angles().hip[content::kFrontLeft];
            if ((last < 0.0f) != (now < 0.0f)) ++crossings;
            last = now;
        });
        const float strides = c.speed * seconds / c.stride;
        EXPECT_NEAR(crossings / 2.0f, strides, 1.0f);
    }
}

TEST(DeerPose, AWalkHeldStillStandsOnStraightLegs) {
    PosedDeer d;
    d.run(2, 2.0f, 1.0f);
    d.run(2, 0.0f, 2.0f);
    for (float hip : d.pose->angles().hip) EXPECT_NEAR(hip, 0.0f, 1.0f);
}

TEST(DeerPose, GrazesWithTheHeadDownThenLooksUp) {
    PosedDeer d;
    float lowest = 1e9f;
    float highest = -1e9f;
    d.run(1, 0.0f, 9.0f, [&] {
        lowest = std::min(lowest, d.pose->angles().neck);
        highest = std::max(highest, d.pose->angles().neck);
    });
    EXPECT_GT(highest, 100.0f) << "muzzle in the grass";
    EXPECT_LT(lowest, 0.0f) << "head raised";
}

TEST(DeerPose, AHitMakesItRearBackWithTheTailUp) {
    PosedDeer d;
    d.run(4, 0.0f, 0.1f);
    EXPECT_EQ(d.pose->motion(), DeerMotion::Hit);
    EXPECT_LT(d.pose->angles().bodyPitch, -5.0f);
    EXPECT_LT(d.pose->angles().tail, -30.0f);
}

TEST(DeerPose, ADeadDeerFallsOnItsSideAndStaysDown) {
    PosedDeer d;
    d.run(2, 2.0f, 0.5f);
    d.run(6, 0.0f, 1.5f);
    EXPECT_NEAR(d.pose->angles().fallRoll, 90.0f, 1.0f);
    const float rolled = d.deer->findChild("Model")->transform().localEulerAngles().z;
    EXPECT_NEAR(std::abs(rolled), 90.0f, 1.0f);

    // Requests reaching a dead deer do not stand it up again.
    d.run(3, 7.0f, 1.0f);
    EXPECT_EQ(d.pose->motion(), DeerMotion::Dead);
    EXPECT_NEAR(d.pose->angles().fallRoll, 90.0f, 1.0f);
}

TEST(DeerPose, FrozenTimeHoldsThePose) {
    PosedDeer d;
    d.run(2, 2.0f, 0.7f);
    const float before = d.pose->angles().hip[content::kHindLeft];
    d.world.clock().timeScale = 0.0f;
    d.run(2, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(d.pose->angles().hip[content::kHindLeft], before);
}

// Far from the camera the gait is worked out every few frames, still a
// stride's swing per stride; through a narrow view (the scope) the same deer
// is posed every frame again.
TEST(DeerPose, AFarDeerIsPosedLessOftenUnlessSeenThroughTheScope) {
    PosedDeer d;
    engine::SceneObject& eye = d.world.createObject("Eye");
    eye.transform().setPosition({0.0f, 1.6f, -200.0f});
    auto& camera = eye.addComponent<engine::Camera>();
    d.run(2, 1.5f, 1.0f);  // up to speed

    struct Case {
        float fieldOfView;
        float posedShare;  // of the frames in which the pose changes
    };
    for (const Case c : {Case{60.0f, 1.0f / 3.0f}, Case{8.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "field of view " << c.fieldOfView);
        camera.fieldOfView = c.fieldOfView;
        int changed = 0, frames = 0, crossings = 0;
        float last = d.pose->angles().hip[content::kFrontLeft];
        const float seconds = 4.0f;
        d.run(2, 1.5f, seconds, [&] {
            const float now = d.pose->angles().hip[content::kFrontLeft];
            if (now != last) ++changed;
            if ((last < 0.0f) != (now < 0.0f)) ++crossings;
            last = now;
            ++frames;
        });
        EXPECT_NEAR(static_cast<float>(changed) / static_cast<float>(frames), c.posedShare, 0.05f);
        EXPECT_NEAR(crossings / 2.0f, 1.5f * seconds / content::kWalkStride, 1.0f);
    }
}

}  // namespace

// A deer the camera cannot see (behind it or off to the side) and not close
// by is moved and posed every fourth frame; one in view or close by, every
// frame. The deer's walk is told the same, so its legs swing with the
// distance each step covers.
TEST(DeerPose, ADeerOutOfViewIsMovedAndPosedEveryFourthFrame) {
    struct Case {
        const char* where;
        glm::vec3 eye;  // the camera looks along +z
        int every;
    };
    for (const Case c :
         {Case{"behind the camera", {0.0f, 1.6f, 50.0f}, 4}, Case{"off to the side", {60.0f, 1.6f, 0.0f}, 4},
          Case{"close behind", {0.0f, 1.6f, 6.0f}, 1}, Case{"in view, to one side", {-30.0f, 1.6f, -30.0f}, 1}}) {
        SCOPED_TRACE(c.where);
        PosedDeer d;
        engine::SceneObject& eye = d.world.createObject("Eye");
        eye.transform().setPosition(c.eye);
        eye.addComponent<engine::Camera>();
        d.run(2, 1.5f, 1.0f);  // up to speed
        auto* agent = d.deer->getComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->stepEvery, c.every);

        int changed = 0, frames = 0;
        float last = d.pose->angles().hip[content::kFrontLeft];
        d.run(2, 1.5f, 2.0f, [&] {
            const float now = d.pose->angles().hip[content::kFrontLeft];
            if (now != last) ++changed;
            last = now;
            ++frames;
        });
        EXPECT_NEAR(static_cast<float>(changed) / static_cast<float>(frames), 1.0f / static_cast<float>(c.every),
                    0.05f);
    }
}
