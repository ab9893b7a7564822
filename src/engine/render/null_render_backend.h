#pragma once
// Headless runs: no GPU, no frames. Everything above the back end (cameras,
// projection, batches) still works for the game's logic.

#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    bool drawsFrames() const override { return false; }
    void beginFrame(int, int) override {}
    void clearScreen(Color) override {}
    void drawView(const ViewParams&, const SkyParams&, std::span<const LightParams>, const VisibleSet&) override {}
    UiPainter& beginInterface(const Font*) override { return painter_; }
    void endInterface() override {}
    const RenderStats& frameStats() const override { return stats_; }
    bool readPixels(Picture&) override { return false; }

private:
    class NullPainter final : public UiPainter {
    public:
        void fillRect(const PixelRect&, Color) override {}
        void drawPicture(const PixelRect&, const std::shared_ptr<Picture>&, Color) override {}
        void drawText(const PixelRect&, std::string_view, float, Color, TextAlign, bool) override {}
        void fillCircle(float, float, float, Color) override {}
    };
    NullPainter painter_;
    RenderStats stats_;
};

}  // namespace engine
