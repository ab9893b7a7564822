#pragma once
// Pictures on the GPU: each uploaded once, again only when its version
// changes (white-ink pictures as one channel). The cache holds the picture so
// its address cannot be reused by another while the texture exists;
// releaseUnused() lets go of pictures only the cache still holds. Pictures
// marked releaseOnUpload give up their pixels once uploaded.

#include "engine/render/gl/gl_functions.h"
#include "engine/ui/picture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::gl {

class TextureCache {
public:
    explicit TextureCache(const Functions& gl) : gl_(gl) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 for a picture without pixels.
    GLuint textureOf(const std::shared_ptr<Picture>& picture);
    void releaseUnused();

private:
    struct Entry {
        std::shared_ptr<Picture> picture;
        GLuint texture = 0;
        std::uint32_t version = 0;
    };
    void upload(Entry& entry);

    const Functions& gl_;
    std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace engine::gl
