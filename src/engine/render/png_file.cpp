/*
 * Writes and reads PNG files through the stb libraries, whose code is compiled in here as static
 * functions so that it cannot clash with another copy at link time. Pixels are RGBA on both paths,
 * four bytes each, with no padding between rows.
 */
#include "engine/render/png_file.h"

#include "engine/log/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstring>

namespace engine {

bool writePng(const std::string& path, const Picture& picture) {
    std::size_t expected = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // stb gets no buffer length, so too few bytes would be read past their end: a 2 x 3 picture
    // needs exactly 24.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) {
        log::error("screenshot {}: no picture to write", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        log::error("screenshot {}: the file could not be written", path);
        return false;
    }
    return true;
}

Picture readPng(const std::string& path) {
    Picture picture;
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb convert to four channels whatever the file holds; `channels`
    // only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(picture.rgba.data(), data, picture.rgba.size());
    stbi_image_free(data);
    return picture;
}

}  // namespace engine
