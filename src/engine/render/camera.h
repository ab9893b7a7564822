#pragma once
// A camera: what the player sees, from its object's position, looking along
// its forward (+Z) axis with +Y up. Screen points are pixels with the origin
// at the bottom-left corner (as the screen overlays and the game's aiming
// maths expect); z is the distance in front of the camera, negative for
// points behind it (whose x and y come out mirrored).
//
// Cameras draw in order of `depth`, lowest first; one that clears only depth
// lays its picture over the ones before (a weapon camera).

#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/render/ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class World;

enum class ClearMode { Sky, SolidColor, DepthOnly };

class Camera : public Component {
    DH_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearMode clearMode = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;
    int cullingMask = ~0;  // bit n set: objects on layer n show

    // For a screen of the given size in pixels.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
    Ray screenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    // The same on the world's screen.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    Ray screenPointToRay(glm::vec2 screenPoint) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<Camera>& d);
};

// The first enabled camera tagged "MainCamera", else the first enabled
// camera, else null.
Camera* mainCamera(World& world);

}  // namespace engine
