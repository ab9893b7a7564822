/*
 * Maps a picture's address to one GL texture. textureOf() finds or creates the entry and hands it
 * to upload() when the stored version differs from the picture's; releaseUnused() later drops
 * entries nobody else needs. The destructor and releaseUnused() call GL too, so the context must
 * be current for them as well.
 */
#include "engine/render/gl/texture_cache.h"

#include "engine/render/gl/mip_levels.h"

namespace engine::gl {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) gl_.DeleteTextures(1, &entry.texture);
}

GLuint TextureCache::textureOf(const std::shared_ptr<Picture>& picture) {
    const Picture& p = *picture;
    auto known = entries_.find(&p);
    // The version is compared before the pixels are looked at, so an uploaded picture that gave
    // its pixels up is still served.
    if (known != entries_.end() && known->second.version == p.version) return known->second.texture;
    // New or changed; a released picture keeps the texture it had.
    if (!p.complete()) return known != entries_.end() ? known->second.texture : 0;
    if (known == entries_.end()) {
        known = entries_.try_emplace(&p).first;
        known->second.picture = picture;
        gl_.GenTextures(1, &known->second.texture);
    }
    upload(known->second);
    return known->second.texture;
}

void TextureCache::upload(Entry& entry) {
    const Picture& p = *entry.picture;
    gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
    // Rows are packed without padding. Under GL's default alignment of 4, a one-channel picture 5
    // pixels wide would be read as 8 bytes a row.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (p.isWhiteInk()) {
        // One channel of coverage, read by the shader as white with that alpha.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.width, p.height, 0, GL_RED, GL_UNSIGNED_BYTE, p.alpha.data());
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        // Mipmaps keep small text and shrunken icons from shimmering.
        uploadSmallerLevels(gl_, GL_R8, GL_RED, p.width, p.height, 1, p.alpha.data());
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
        uploadSmallerLevels(gl_, GL_RGBA8, GL_RGBA, p.width, p.height, 4, p.rgba.data());
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.version = p.version;
    if (p.releaseOnUpload) {
        entry.picture->rgba = {};
        entry.picture->alpha = {};
    }
}

void TextureCache::releaseUnused() {
    std::erase_if(entries_, [this](const auto& item) {
        // A count of 1 is the cache's own pointer. The texture goes first, then erasing the entry
        // lets go of the picture.
        if (item.second.picture.use_count() > 1) return false;
        gl_.DeleteTextures(1, &item.second.texture);
        return true;
    });
}

}  // namespace engine::gl
