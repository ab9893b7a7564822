#pragma once
// The renderer's part of the frame (step 8): it knows the enabled cameras,
// lights, renderers and the atmosphere, and with a back end that draws it
// syncs the batches, draws each camera's view in depth order, then the
// interface (overlays, canvases, on-screen controls) over it. With the null
// back end (headless) endFrame does nothing, yet cameras still project and
// mainCamera() still answers.

#include "engine/core/world.h"
#include "engine/render/batch_set.h"
#include "engine/render/render_backend.h"
#include "engine/render/visible_set.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Atmosphere;
class Camera;
class Light;

class RenderSystem : public System {
public:
    // Null: the null back end.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    // The window's back end, once it exists: a world may be built while its
    // window opens (nothing before the first frame asks the back end). Null:
    // the null back end.
    void setBackend(std::unique_ptr<RenderBackend> backend);

    void endFrame(World& world) override;
    void beforeSceneUnload(World& world) override;

    // The last frame's figures (zero headless).
    const RenderStats& stats() const { return stats_; }
    bool drawsFrames() const { return backend_->drawsFrames(); }
    // The frame just drawn, before it is shown. False headless.
    bool readPixels(Picture& out) { return backend_->readPixels(out); }

    BatchSet& batches() { return batches_; }
    const BatchSet& batches() const { return batches_; }

    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    Camera* mainCamera() const;
    void addLight(Light& light);
    void removeLight(Light& light);
    void addAtmosphere(Atmosphere& atmosphere);
    void removeAtmosphere(Atmosphere& atmosphere);

private:
    std::span<const LightParams> gatherLights();
    SkyParams skyParams() const;
    void sortCameras();

    std::unique_ptr<RenderBackend> backend_;
    BatchSet batches_;
    VisibleSet visible_;
    std::vector<Camera*> cameras_;  // enable order
    std::vector<Camera*> drawOrder_;
    std::vector<Light*> lights_;
    std::vector<Atmosphere*> atmospheres_;
    std::array<LightParams, kMaxLights> lightParams_{};
    RenderStats stats_;
    bool releaseAfterUnload_ = false;
};

// The world's render system, added with the null back end on first use.
RenderSystem& renderOf(World& world);

}  // namespace engine
