/*
 * Creates the OpenGL back end and carries a frame through it. The factory loads the functions,
 * then builds the scene and interface parts, and returns null with the reason in error if a step
 * fails. beginFrame() comes first in a frame: it resets the statistics and records the size that
 * beginInterface() and readPixels() rely on. Views go to scene_ and the interface to painter_, and
 * both feed the same statistics.
 */
#include "engine/render/gl/gl_render_backend.h"

#include "engine/log/log.h"

#include <utility>

namespace engine {

std::unique_ptr<RenderBackend> makeGlRenderBackend(GlProcLoader loader, GlDialect dialect, std::string& error) {
    gl::Functions functions;
    if (!functions.load(loader, error)) return nullptr;
    auto backend = std::make_unique<gl::GlRenderBackend>(functions, dialect);
    if (!backend->build(error)) return nullptr;
    return backend;
}

namespace gl {

GlRenderBackend::GlRenderBackend(const Functions& functions, GlDialect dialect)
    : gl_(functions), dialect_(dialect), textures_(gl_), scene_(gl_), painter_(gl_, textures_) {}

bool GlRenderBackend::build(std::string& error) {
    if (!scene_.build(dialect_, error) || !painter_.build(dialect_, error)) return false;
    auto text = [this](GLenum name) {
        const GLubyte* s = gl_.GetString(name);
        // GetString may return null, which must not reach the formatter as a string.
        return s ? reinterpret_cast<const char*>(s) : "?";
    };
    log::info("renderer: {} ({}, {})", text(GL_RENDERER), text(GL_VERSION), text(GL_VENDOR));
    // Meshes wind clockwise seen from the front (see mesh.h).
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_BACK);
    return true;
}

void GlRenderBackend::beginFrame(int width, int height) {
    stats_ = {};
    width_ = width;
    height_ = height;
    gl_.Viewport(0, 0, width, height);
    // Clearing obeys the depth mask, so if writes were still off from earlier drawing,
    // clearScreen() would leave the old depth in place.
    gl_.DepthMask(GL_TRUE);
}

void GlRenderBackend::clearScreen(Color color) {
    gl_.ClearColor(color.r, color.g, color.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::drawView(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights,
                               const VisibleSet& visible) {
    scene_.draw(view, sky, lights, visible, stats_);
}

UiPainter& GlRenderBackend::beginInterface(const Font* font) {
    painter_.begin(width_, height_, font);
    return painter_;
}

void GlRenderBackend::endInterface() {
    int calls = painter_.end();
    stats_.interfaceDrawCalls = calls;
    // Interface calls count twice on purpose: in their own figure and in the frame's total.
    stats_.drawCalls += calls;
}

bool GlRenderBackend::readPixels(Picture& out) {
    if (width_ <= 0 || height_ <= 0) return false;
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    // Empties out errors left by earlier calls, so the check after the read is not tripped by
    // them. The bound of 16 keeps the loop finite if errors never stop.
    for (int i = 0; i < 16 && gl_.GetError() != GL_NO_ERROR; ++i) {
    }
    // Packs rows without padding, to match the stride of width * 4 computed above.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (gl_.GetError() != GL_NO_ERROR) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        // OpenGL delivers the bottom row first, so rows are flipped: with a height of 3, output
        // row 0 comes from source row 2.
        const std::uint8_t* from = bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::uint8_t* to = out.rgba.data() + static_cast<std::size_t>(y) * row;
        for (std::size_t x = 0; x < row; x += 4) {
            to[x] = from[x];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x + 2];
            to[x + 3] = 255;  // the window's alpha is whatever blending left there
        }
    }
    // Changes only once the new pixels are in; the failing returns above leave the picture
    // untouched.
    ++out.version;
    return true;
}

void GlRenderBackend::releaseUnused() {
    scene_.releaseUnused();
    textures_.releaseUnused();
}

}  // namespace gl
}  // namespace engine
