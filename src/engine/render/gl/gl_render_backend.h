#pragma once
// The OpenGL ES 3 back end: the scene pass for each camera, then the
// interface pass, all into the window's back buffer.

#include "engine/render/gl/gl_functions.h"
#include "engine/render/gl/interface_painter.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/render_backend.h"

namespace engine::gl {

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend(const Functions& functions, GlDialect dialect);
    bool build(std::string& error);

    bool drawsFrames() const override { return true; }
    void beginFrame(int width, int height) override;
    void clearScreen(Color color) override;
    void drawView(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights,
                  const VisibleSet& visible) override;
    UiPainter& beginInterface(const Font* font) override;
    void endInterface() override;
    const RenderStats& frameStats() const override { return stats_; }
    bool readPixels(Picture& out) override;
    void releaseUnused() override;

private:
    Functions gl_;  // first: the parts below keep a reference to it
    GlDialect dialect_;
    TextureCache textures_;
    ScenePass scene_;
    InterfacePainter painter_;
    RenderStats stats_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::gl
