/*
 * Turns the registered cameras, lights and atmospheres into back-end calls once per frame. The add
 * and remove pairs keep plain pointers and own nothing, so an object must be removed before it is
 * destroyed. endFrame syncs the batches, works out lights and sky once, then culls and draws for
 * each camera in turn through one reused visible set. The interface comes last, and the frame's
 * figures are copied when it is done.
 */
#include "engine/render/render_system.h"

#include "engine/core/scene_object.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/null_render_backend.h"
#include "engine/ui/paint_interface.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // backend_ must not be null from here on: endFrame and the inline accessors call through it
    // unchecked. setBackend keeps the same rule.
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    cameras_.reserve(8);
    drawOrder_.reserve(8);
    lights_.reserve(16);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::addCamera(Camera& camera) {
    // A second add is ignored, otherwise the camera would be drawn twice in a frame. The position
    // of the first add decides ties in depth.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void RenderSystem::removeCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

// The first camera tagged MainCamera wins, in enable order. Without one it falls back to the first
// camera, and with no cameras to null.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->object().compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::addLight(Light& light) {
    // A light listed twice would shine twice and use up two of the kMaxLights slots.
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void RenderSystem::removeLight(Light& light) {
    std::erase(lights_, &light);
}

void RenderSystem::addAtmosphere(Atmosphere& atmosphere) {
    if (std::find(atmospheres_.begin(), atmospheres_.end(), &atmosphere) == atmospheres_.end())
        atmospheres_.push_back(&atmosphere);
}
void RenderSystem::removeAtmosphere(Atmosphere& atmosphere) {
    std::erase(atmospheres_, &atmosphere);
}

void RenderSystem::beforeSceneUnload(World&) {
    // Only noted here, because the release must wait until the batches are synced in endFrame.
    // While the back end draws nothing the flag stays set.
    releaseAfterUnload_ = true;
}

// Fills lightParams_ in two passes, directional lights first, so that when there are more than
// kMaxLights the other types are dropped first. The span points into that member and its contents
// change with the next call.
std::span<const LightParams> RenderSystem::gatherLights() {
    std::size_t count = 0;
    auto take = [&](bool directional) {
        for (const Light* light : lights_) {
            if (count == kMaxLights) return;
            if ((light->type == LightType::Directional) != directional) continue;
            LightParams& p = lightParams_[count++];
            p.type = light->type;
            p.position = light->transform().position();
            p.direction = light->transform().forward();
            p.color = glm::vec3(light->color.r, light->color.g, light->color.b) * std::max(light->intensity, 0.0f);
            // A zero or negative range becomes 0.001, which leaves a value that can be divided by.
            p.range = std::max(light->range, 1e-3f);
            // spotAngle is the full cone, so it is halved: 60 degrees gives an outer half-angle of
            // 30 (cosine 0.866) and an inner one of 24 (0.914). Other types get -1, a cosine no
            // direction falls below.
            float half = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
            p.cosOuter = light->type == LightType::Spot ? std::cos(half) : -1.0f;
            p.cosInner = light->type == LightType::Spot ? std::cos(half * 0.8f) : -1.0f;
        }
    };
    take(true);
    take(false);
    return {lightParams_.data(), count};
}

SkyParams RenderSystem::skyParams() const {
    AtmosphereSettings a;
    // The first atmosphere registered decides; without any, the default settings stand.
    if (!atmospheres_.empty()) a = *atmospheres_.front();
    SkyParams s;
    s.zenith = a.zenithColor;
    s.horizon = a.horizonColor;
    s.ground = a.groundColor;
    s.ambient = a.ambientIntensity;
    // Fog whose end is not beyond its start is switched off, so an enabled fog has a range of
    // positive length.
    s.fog = a.fog && a.fogEnd > a.fogStart;
    s.fogColor = a.fogColor;
    s.fogStart = a.fogStart;
    s.fogEnd = a.fogEnd;
    s.sunSize = std::max(a.sunSize, 0.0f);
    for (const Light* light : lights_)
        if (light->type == LightType::Directional) {
            // The first directional light serves as the sun. Its forward vector is the way the
            // light travels, so the negated one points towards the sun.
            s.sunDirection = -light->transform().forward();
            s.sunColor = glm::vec3(light->color.r, light->color.g, light->color.b) * std::max(light->intensity, 0.0f);
            break;
        }
    return s;
}

// Lower depths draw first and equal ones keep enable order. The sort works on a copy because
// mainCamera relies on the order of cameras_.
void RenderSystem::sortCameras() {
    // Insertion sort: stable, in place, and a handful of cameras at most.
    drawOrder_.assign(cameras_.begin(), cameras_.end());
    for (std::size_t i = 1; i < drawOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && drawOrder_[j - 1]->depth > drawOrder_[j]->depth; --j)
            std::swap(drawOrder_[j - 1], drawOrder_[j]);
}

void RenderSystem::endFrame(World& world) {
    if (!backend_->drawsFrames()) return;
    if (releaseAfterUnload_) {
        // The old scene's renderers are gone by now; so are the batches that held its meshes.
        batches_.sync();
        backend_->releaseUnused();
        releaseAfterUnload_ = false;
    }
    batches_.sync();

    const Screen& screen = screenOf(world);
    // A screen of zero size counts as 1 by 1, which keeps the aspect ratio finite.
    int width = std::max(screen.width, 1);
    int height = std::max(screen.height, 1);
    backend_->beginFrame(width, height);

    sortCameras();
    // Here no view would clear the colour before drawing, so the screen is wiped first.
    if (drawOrder_.empty() || drawOrder_.front()->clearMode == ClearMode::DepthOnly)
        backend_->clearScreen(Color::black());
    std::span<const LightParams> lights = gatherLights();
    SkyParams sky = skyParams();
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const Camera* camera : drawOrder_) {
        ViewParams view;
        view.view = camera->viewMatrix();
        view.projection = camera->projectionMatrix(aspect);
        view.position = camera->transform().position();
        view.clearMode = camera->clearMode;
        view.clearColor = camera->backgroundColor;
        // Past the fog's end everything is fog colour: no need to draw it.
        float reach = sky.fog ? std::min(camera->farClipPlane, sky.fogEnd) : camera->farClipPlane;
        // visible_ is refilled for each camera, so its contents hold only until the next pass of
        // this loop. A culling mask of -1 becomes 32 set bits and shows every layer.
        visible_.collect(batches_, Frustum::fromViewProjection(view.projection * view.view), view.position, reach,
                         static_cast<std::uint32_t>(camera->cullingMask));
        backend_->drawView(view, sky, lights, visible_);
    }

    paintInterface(world, backend_->beginInterface(&interfaceFont(world)));
    backend_->endInterface();
    stats_ = backend_->frameStats();
}

RenderSystem& renderOf(World& world) {
    if (auto* r = world.findSystem<RenderSystem>()) return *r;
    return world.addSystem<RenderSystem>();
}

}  // namespace engine
