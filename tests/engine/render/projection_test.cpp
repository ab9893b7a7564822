// Cameras: projecting world points to screen pixels (origin bottom-left, z
// the distance ahead) and back into rays, and which camera is the main one.

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/screen.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace {

using engine::Camera;

// Each test starts from a 1280 x 720 screen and a camera at the origin with a 60 degree field of
// view, which makes the expected pixels easy to work out by hand.
class ProjectionTest : public ::testing::Test {
protected:
    ProjectionTest() {
        engine::Screen& screen = engine::screenOf(world);
        screen.width = 1280;
        screen.height = 720;
        eye.transform().setPosition({0, 0, 0});
        camera = &eye.addComponent<Camera>();
        camera->fieldOfView = 60.0f;
    }

    // Half the screen's height in metres at distance d: tan(30 degrees) * d.
    static float halfHeight(float d) { return std::tan(glm::radians(30.0f)) * d; }

    // Declaration order matters here: eye's initialiser calls createObject on world, so world has
    // to be constructed first. The constructor body runs after both and fills in camera.
    engine::World world;
    engine::SceneObject& eye = world.createObject("Main Camera");
    // Points at the component that eye holds; the fixture does not own it and must not delete it.
    Camera* camera = nullptr;
};

TEST_F(ProjectionTest, KnownPointsLandOnKnownPixels) {
    const float aspect = 1280.0f / 720.0f;
    // For the second case, halfHeight(10) is about 5.77 m and the half width 5.77 * 16/9 = 10.26
    // m. Half of that, 5.13 m to the right, lands half way between 640 and 1280, at 960.
    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec3 expected;
    } cases[] = {
        {"straight ahead: the centre", {0, 0, 10}, {640, 360, 10}},
        {"right, half way to the edge", {halfHeight(10) * aspect * 0.5f, 0, 10}, {960, 360, 10}},
        {"left edge", {-halfHeight(20) * aspect, 0, 20}, {0, 360, 20}},
        {"up: y grows upwards", {0, halfHeight(10) * 0.5f, 10}, {640, 540, 10}},
        {"down, at the bottom edge", {0, -halfHeight(4), 4}, {640, 0, 4}},
    };
    for (const Case& c : cases) {
        glm::vec3 p = camera->worldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.what;
        // Depth comes back in metres, not squeezed into a 0 to 1 range, so it is held to a much
        // tighter tolerance than the pixels.
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST_F(ProjectionTest, PointsBehindTheCameraHaveNegativeDepth) {
    // Only the sign of z is promised behind the camera; x and y are not checked there.
    EXPECT_LT(camera->worldToScreenPoint({0, 0, -10}).z, 0.0f);
    EXPECT_LT(camera->worldToScreenPoint({3, 1, -0.5f}).z, 0.0f);
    // On the camera's own plane there is no projection; it must not blow up.
    glm::vec3 onPlane = camera->worldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(ProjectionTest, FollowsTheCamerasPlaceAndTurn) {
    // Turned 90 degrees to the right, the camera looks along +X and its right is -Z.
    eye.transform().setPosition({10, 2, 5});
    eye.transform().setEulerAngles({0, 90, 0});
    // The point shares the camera's height and z and lies 30 - 10 = 20 m along +X, so it projects
    // to the centre at depth 20.
    glm::vec3 ahead = camera->worldToScreenPoint({30, 2, 5});
    EXPECT_NEAR(ahead.x, 640.0f, 0.05f);
    EXPECT_NEAR(ahead.y, 360.0f, 0.05f);
    EXPECT_NEAR(ahead.z, 20.0f, 1e-4f);
    // Five metres towards -Z is five metres to the camera's right, hence x beyond 640.
    EXPECT_GT(camera->worldToScreenPoint({30, 2, 0}).x, 640.0f);
    // Tilted nose down, a point straight ahead at eye height shows above the centre.
    eye.transform().setEulerAngles({20, 90, 0});
    EXPECT_GT(camera->worldToScreenPoint({30, 2, 5}).y, 360.0f);
}

TEST_F(ProjectionTest, RaysGoBackThroughThePixelTheyCameFrom) {
    eye.transform().setPosition({4, 1.7f, -3});
    eye.transform().setEulerAngles({10, -35, 0});
    engine::Ray centre = camera->screenPointToRay({640, 360});
    EXPECT_NEAR(glm::dot(centre.direction, eye.transform().forward()), 1.0f, 1e-5f);
    // Rays start on the near plane, not at the eye. The distance equals nearClipPlane only for the
    // centre pixel; towards the corners the plane is farther away.
    EXPECT_NEAR(glm::distance(centre.origin, eye.transform().position()), camera->nearClipPlane, 1e-3f);
    for (glm::vec2 pixel : {glm::vec2{0, 0}, glm::vec2{1279, 719}, glm::vec2{100, 600}, glm::vec2{900, 20}}) {
        engine::Ray ray = camera->screenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The direction has unit length, so this point lies 50 m along the ray. Its depth is less
        // than 50 for pixels off the centre, which is why only the sign of z is checked below.
        glm::vec3 back = camera->worldToScreenPoint(ray.pointAt(50.0f));
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
        // A point mirrored through the eye could share the same x and y, so the sign of the depth
        // proves that the ray goes forwards.
        EXPECT_GT(back.z, 0.0f);
    }
}

TEST(MainCamera, TaggedEnabledCameraFirstElseTheFirstEnabled) {
    engine::World world;
    EXPECT_EQ(engine::mainCamera(world), nullptr);
    auto& plain = world.createObject("Plain").addComponent<Camera>();
    EXPECT_EQ(engine::mainCamera(world), &plain);
    engine::SceneObject& tagged = world.createObject("Main");
    tagged.setTag("MainCamera");
    auto& main = tagged.addComponent<Camera>();
    // The tag wins although the plain camera was created first and is still enabled.
    EXPECT_EQ(engine::mainCamera(world), &main);
    main.setEnabled(false);
    EXPECT_EQ(engine::mainCamera(world), &plain);
    main.setEnabled(true);
    // Here the camera component stays enabled and only its object is inactive; that alone is
    // enough to rule it out.
    tagged.setActive(false);
    EXPECT_EQ(engine::mainCamera(world), &plain);
    plain.setEnabled(false);
    // The tagged camera is still on an inactive object, so disabling the plain one leaves no
    // candidate.
    EXPECT_EQ(engine::mainCamera(world), nullptr);
}

}  // namespace
