/*
 * Turns a camera's transform and lens settings into view and projection matrices, and uses them to
 * map between world points and screen pixels. The matrices are built afresh on each call, so
 * results follow the current transform. The overloads without a size take it from the world's
 * screen.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace engine {

namespace {

glm::vec2 screenSizeOf(World& world) {
    const Screen& s = screenOf(world);
    // At least one pixel each way, so the divisions by this size cannot divide by zero.
    return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

}  // namespace

glm::mat4 Camera::viewMatrix() const {
    // Scale on the camera's object does not stretch the view.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // These limits keep the projection defined: near stays above zero, far beyond near, and the
    // angle inside 0 to 180 degrees. With near 0.3 and far 0.1, far becomes 0.3003.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * view;
    // A point on the camera's plane has no projection; it goes to the centre.
    if (clip.w == 0.0f) return {screenSize * 0.5f, 0.0f};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels: on a screen 800 wide, an x of 0.5 becomes 600. The depth comes from
    // view space, so it is a distance and not a clip depth.
    return {(ndc * 0.5f + 0.5f) * screenSize, view.z};
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    glm::mat4 inverse = glm::inverse(projectionMatrix(screenSize.x / screenSize.y) * viewMatrix());
    // Unprojects the pixel at both ends of the clip depth range, so the ray starts on the near
    // plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    return worldToScreenPoint(world, screenSizeOf(this->world()));
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
    return screenPointToRay(screenPoint, screenSizeOf(world()));
}

void Camera::onEnable() {
    renderOf(world()).addCamera(*this);
}

void Camera::onDisable() {
    if (auto* render = world().findSystem<RenderSystem>()) render->removeCamera(*this);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClipPlane", &Camera::nearClipPlane);
    d.field("farClipPlane", &Camera::farClipPlane);
    d.field("clearMode", &Camera::clearMode);
    d.field("backgroundColor", &Camera::backgroundColor);
    d.field("depth", &Camera::depth);
    d.field("cullingMask", &Camera::cullingMask);
}

Camera* mainCamera(World& world) {
    auto* render = world.findSystem<RenderSystem>();
    // A world without a render system gives null, so callers must check.
    return render ? render->mainCamera() : nullptr;
}

}  // namespace engine
