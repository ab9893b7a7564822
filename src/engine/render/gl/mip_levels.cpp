/*
 * Makes a texture's smaller levels in main memory and uploads them one after another. Each pass
 * averages the level just made, not the full picture, until both sides are 1; a 5x3 picture gives
 * 2x1 and then 1x1.
 */
#include "engine/render/gl/mip_levels.h"

#include <cstddef>
#include <utility>

namespace engine::gl {

void halveLevel(const std::uint8_t* pixels, int width, int height, int channels, std::vector<std::uint8_t>& out) {
    const int w = halfSize(width), h = halfSize(height);
    const auto c = static_cast<std::size_t>(channels);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * c);
    auto at = [&](int x, int y) {
        return pixels +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * c;
    };
    for (int y = 0; y < h; ++y) {
        // The source rows this texel covers: two, or three for the last row of an odd height.
        const int y0 = height > 1 ? 2 * y : 0;
        // The last row or column reaches to the source's edge, so nothing is lost. A width of 5
        // gives two texels: the first covers columns 0 to 1, the second 2 to 4.
        const int y1 = height > 1 ? (y == h - 1 ? height - 1 : 2 * y + 1) : 0;
        for (int x = 0; x < w; ++x) {
            const int x0 = width > 1 ? 2 * x : 0;
            const int x1 = width > 1 ? (x == w - 1 ? width - 1 : 2 * x + 1) : 0;
            std::uint8_t* to =
                out.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * c;
            for (std::size_t k = 0; k < c; ++k) {
                unsigned sum = 0, count = 0;
                for (int sy = y0; sy <= y1; ++sy)
                    for (int sx = x0; sx <= x1; ++sx) {
                        sum += at(sx, sy)[k];
                        ++count;
                    }
                // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 12 / 4
                // = 3.
                to[k] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
}

void uploadSmallerLevels(const Functions& gl, GLint internalFormat, GLenum format, int width, int height, int channels,
                         const std::uint8_t* pixels) {
    std::vector<std::uint8_t> level, next;
    const std::uint8_t* above = pixels;
    int w = width, h = height;
    for (GLint index = 1; w > 1 || h > 1; ++index) {
        halveLevel(above, w, h, channels, next);
        // The source must stay intact while the next level is written, so the two buffers trade
        // places and `above` always points into the one not being filled.
        std::swap(level, next);
        w = halfSize(w);
        h = halfSize(h);
        gl.TexImage2D(GL_TEXTURE_2D, index, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
        above = level.data();
    }
}

}  // namespace engine::gl
