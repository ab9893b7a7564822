/*
 * Gathers rectangles, pictures, glyphs and discs as coloured quads in one vertex list in main
 * memory, and hands that list to OpenGL in runs. Between begin and end, the drawing calls append
 * through quad; a run is cut when another texture is needed or the list reaches what the index
 * buffer can address. Kinds can mix within a run because each vertex carries its own mode for the
 * shader. build has to succeed before the first begin, which binds the program and vertex array
 * made there.
 */
#include "engine/render/gl/interface_painter.h"

#include "engine/render/gl/shader_sources.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

// Not-a-number and infinite values become 0 before the clamp, which would let a NaN through to
// lround. Halves round up, so 0.5 gives 127.5 and then 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

InterfacePainter::InterfacePainter(const Functions& gl, TextureCache& textures) : gl_(gl), textures_(textures) {
    vertices_.reserve(4096);
    glyphs_.reserve(256);
}

// GL ignores the name 0, so this also holds when build never ran or stopped early. The function
// table is only referenced and must outlive the painter.
InterfacePainter::~InterfacePainter() {
    program_.release(gl_);
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteBuffers(1, &indexBuffer_);
    gl_.DeleteVertexArrays(1, &vao_);
}

bool InterfacePainter::build(GlDialect dialect, std::string& error) {
    if (!program_.build(gl_, dialect, "interface", kInterfaceVertexShader, kInterfaceFragmentShader, error))
        return false;
    screenSizeLocation_ = program_.uniform(gl_, "u_screenSize");
    gl_.UseProgram(program_.id());
    // A sampler uniform holds a texture unit, not a texture name; 0 matches the GL_TEXTURE0 that
    // flush binds to. Uniform1i writes to the program in use, hence UseProgram first.
    gl_.Uniform1i(program_.uniform(gl_, "u_texture"), 0);

    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // The last quad starts at 16383 * 4 = 65532, so its fourth corner is 65535, the largest
        // 16-bit index.
        auto base = static_cast<std::uint16_t>(q * 4);
        // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
        for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    gl_.GenVertexArrays(1, &vao_);
    // Bound before the index buffer because the vertex array records that binding; flush later
    // binds the vertex buffer alone.
    gl_.BindVertexArray(vao_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    gl_.EnableVertexAttribArray(3);
    // Not normalised, unlike the colour above: the shader must receive 0, 1 or 2, not a fraction
    // of 255.
    gl_.VertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    gl_.BindVertexArray(0);
    return true;
}

void InterfacePainter::begin(int width, int height, const Font* font) {
    font_ = font;
    drawCalls_ = 0;
    texture_ = 0;
    runIsTextured_ = false;
    vertices_.clear();
    gl_.Disable(GL_DEPTH_TEST);
    // Corners 0, 1, 2 run clockwise on screen, which GL's default winding rule counts as a back
    // face.
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 + 1 *
    // 0.5 = 1.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(program_.id());
    gl_.Uniform2f(screenSizeLocation_, static_cast<float>(width), static_cast<float>(height));
    gl_.BindVertexArray(vao_);
}

int InterfacePainter::end() {
    flush();
    gl_.BindVertexArray(0);
    return drawCalls_;
}

void InterfacePainter::quad(const PixelRect& rect, float u0, float v0, float u1, float v1, Color color, Mode mode) {
    // Written as a negated test so that a NaN width or height is dropped too.
    if (!(rect.width > 0.0f && rect.height > 0.0f) || color.a <= 0.0f) return;
    if (vertices_.size() + 4 > kMaxQuads * 4) flush();
    std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    float x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    vertices_.push_back({rect.x, rect.y, u0, v0, r, g, b, a, mode, {}});
    vertices_.push_back({x1, rect.y, u1, v0, r, g, b, a, mode, {}});
    vertices_.push_back({rect.x, y1, u0, v1, r, g, b, a, mode, {}});
    vertices_.push_back({x1, y1, u1, v1, r, g, b, a, mode, {}});
}

// Only quads that sample the old texture force a draw. Plain quads and discs gathered so far
// simply join the new texture's run.
void InterfacePainter::useTexture(GLuint texture) {
    if (texture == texture_) return;
    if (runIsTextured_) flush();
    texture_ = texture;
}

void InterfacePainter::flush() {
    if (vertices_.empty()) return;
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning: the driver hands a fresh buffer instead of waiting for the last draw.
    auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    gl_.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    if (runIsTextured_) {
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, texture_);
    }
    // Four vertices become six indices: 12 vertices are 3 quads, so 18 indices are drawn.
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
    runIsTextured_ = false;
}

void InterfacePainter::fillRect(const PixelRect& rect, Color color) {
    quad(rect, 0, 0, 0, 0, color, kPlain);
}

void InterfacePainter::drawPicture(const PixelRect& rect, const std::shared_ptr<Picture>& picture, Color tint) {
    GLuint texture = picture ? textures_.textureOf(picture) : 0;
    if (!texture) {
        fillRect(rect, tint);
        return;
    }
    useTexture(texture);
    quad(rect, 0, 0, 1, 1, tint, kTextured);
    // Set after quad, because quad may first flush a full run, and flush clears this flag.
    runIsTextured_ = true;
}

void InterfacePainter::drawText(const PixelRect& box, std::string_view utf8, float pixelSize, Color color,
                                TextAlign align, bool wrap) {
    if (!font_ || !font_->atlas() || utf8.empty() || color.a <= 0.0f) return;
    GLuint texture = textures_.textureOf(font_->atlas());
    if (!texture) return;
    glyphs_.clear();
    font_->layout(utf8, box, pixelSize, align, wrap, glyphs_);
    if (glyphs_.empty()) return;
    useTexture(texture);
    for (const GlyphQuad& g : glyphs_) quad(g.rect, g.u0, g.v0, g.u1, g.v1, color, kTextured);
    runIsTextured_ = true;
}

void InterfacePainter::fillCircle(float centerX, float centerY, float radius, Color color) {
    if (!(radius > 0.0f)) return;
    // Texture coordinates run from -1 to 1, so their length is the distance from the centre in
    // radii; the shader cuts away what lies beyond 1.
    quad({centerX - radius, centerY - radius, radius * 2.0f, radius * 2.0f}, -1, -1, 1, 1, color, kDisc);
}

}  // namespace engine::gl
