#pragma once
// The interface pass: UiPainter on OpenGL. Quads gather in one vertex array
// and go out in one draw call until a different picture is needed (plain
// rectangles and discs fit into any run), so a whole menu is a few calls.

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/ui/font.h"
#include "engine/ui/painter.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

class InterfacePainter final : public UiPainter {
public:
    InterfacePainter(const Functions& gl, TextureCache& textures);
    ~InterfacePainter() override;
    InterfacePainter(const InterfacePainter&) = delete;
    InterfacePainter& operator=(const InterfacePainter&) = delete;

    bool build(GlDialect dialect, std::string& error);

    void begin(int width, int height, const Font* font);
    // Draws what is still gathered; returns the draw calls of the whole pass.
    int end();

    void fillRect(const PixelRect& rect, Color color) override;
    void drawPicture(const PixelRect& rect, const std::shared_ptr<Picture>& picture, Color tint) override;
    void drawText(const PixelRect& box, std::string_view utf8, float pixelSize, Color color, TextAlign align,
                  bool wrap) override;
    void fillCircle(float centerX, float centerY, float radius, Color color) override;

private:
    enum Mode : std::uint8_t { kPlain = 0, kTextured = 1, kDisc = 2 };
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        std::uint8_t mode, pad[3];
    };
    static constexpr std::size_t kMaxQuads = 16384;  // 16-bit indices

    void quad(const PixelRect& rect, float u0, float v0, float u1, float v1, Color color, Mode mode);
    void useTexture(GLuint texture);
    void flush();

    const Functions& gl_;
    TextureCache& textures_;
    Program program_;
    GLint screenSizeLocation_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<GlyphQuad> glyphs_;
    const Font* font_ = nullptr;
    GLuint texture_ = 0;          // bound for the gathered quads
    bool runIsTextured_ = false;  // a gathered quad samples texture_
    int drawCalls_ = 0;
};

}  // namespace engine::gl
