#pragma once
// Mipmaps made on the CPU. A software renderer compiles a shader for the
// driver's own mipmap generation the first time each kind of picture needs it
// (a tenth of a second apiece at start), while halving the interface's
// pictures here takes well under a millisecond. Each level is the plain
// average of 2x2 texels of the one above, as the driver's would be.

#include "engine/render/gl/gl_functions.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

// The next level's size: half, rounded down, at least 1.
inline int halfSize(int size) {
    return size > 1 ? size / 2 : 1;
}

// Halves a level of `width` x `height` texels of `channels` bytes each into
// `out` (resized to the smaller level). An odd last row or column folds into
// the texels beside it; a side of 1 stays 1.
void halveLevel(const std::uint8_t* pixels, int width, int height, int channels, std::vector<std::uint8_t>& out);

// Uploads levels 1 and down to 1x1 of the bound 2D texture, whose level 0 is
// `pixels`.
void uploadSmallerLevels(const Functions& gl, GLint internalFormat, GLenum format, int width, int height, int channels,
                         const std::uint8_t* pixels);

}  // namespace engine::gl
