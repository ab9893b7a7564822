// Pictures on the GPU, against a GL that only records what it is asked:
// each picture goes up once per version, white ink as one channel read as
// white, and a picture made to be released gives up its pixels once uploaded.

#include "engine/render/gl/texture_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::gl {
namespace {

struct Upload {
    GLint internalFormat;
    GLenum format;
    int width, height;
    std::vector<std::uint8_t> pixels;
};

// What the fake GL saw; one test at a time.
struct Recorder {
    std::vector<Upload> uploads;        // level 0
    std::vector<Upload> smallerLevels;  // the mipmaps made on the CPU
    std::vector<std::pair<GLenum, GLint>> parameters;
    GLuint nextName = 1;
    int deleted = 0;
};
Recorder* recorder = nullptr;

Functions fakeGl() {
    Functions f;
    f.GenTextures = [](GLsizei n, GLuint* names) {
        for (GLsizei i = 0; i < n; ++i) names[i] = recorder->nextName++;
    };
    f.DeleteTextures = [](GLsizei n, const GLuint*) { recorder->deleted += n; };
    f.BindTexture = [](GLenum, GLuint) {};
    f.PixelStorei = [](GLenum, GLint) {};
    f.GenerateMipmap = [](GLenum) {};
    f.TexParameteri = [](GLenum, GLenum name, GLint value) { recorder->parameters.emplace_back(name, value); };
    f.TexImage2D = [](GLenum, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint, GLenum format, GLenum,
                      const void* data) {
        std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * (format == GL_RGBA ? 4 : 1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        (level == 0 ? recorder->uploads : recorder->smallerLevels)
            .push_back({internalFormat, format, w, h, std::vector<std::uint8_t>(p, p + bytes)});
    };
    return f;
}

struct TextureCacheTest : ::testing::Test {
    Recorder seen;
    Functions gl = fakeGl();
    TextureCacheTest() { recorder = &seen; }
    ~TextureCacheTest() override { recorder = nullptr; }
    bool swizzled(GLenum name, GLint value) const {
        for (auto [n, v] : seen.parameters)
            if (n == name) return v == value;
        return false;
    }
};

TEST_F(TextureCacheTest, UploadsEachPictureOncePerVersion) {
    TextureCache cache(gl);
    auto picture = Picture::make(4, 2);
    picture->rgba[0] = 10;
    GLuint texture = cache.textureOf(picture);
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(cache.textureOf(picture), texture);
    ASSERT_EQ(seen.uploads.size(), 1u);
    EXPECT_EQ(seen.uploads[0].internalFormat, GL_RGBA8);
    EXPECT_EQ(seen.uploads[0].pixels[0], 10);

    picture->rgba[0] = 20;
    ++picture->version;
    EXPECT_EQ(cache.textureOf(picture), texture);
    ASSERT_EQ(seen.uploads.size(), 2u);
    EXPECT_EQ(seen.uploads[1].pixels[0], 20);
    EXPECT_EQ(picture->rgba.size(), 32u);  // an ordinary picture keeps its pixels

    // Pixels that do not fill the size never go up.
    auto broken = Picture::make(4, 4);
    broken->rgba.resize(7);
    EXPECT_EQ(cache.textureOf(broken), 0u);
    auto empty = std::make_shared<Picture>();
    EXPECT_EQ(cache.textureOf(empty), 0u);
    EXPECT_EQ(seen.uploads.size(), 2u);
}

TEST_F(TextureCacheTest, WhiteInkGoesUpAsOneChannelReadAsWhite) {
    TextureCache cache(gl);
    auto ink = Picture::makeWhiteInk(3, 2, {0, 50, 100, 150, 200, 255});
    EXPECT_NE(cache.textureOf(ink), 0u);
    ASSERT_EQ(seen.uploads.size(), 1u);
    EXPECT_EQ(seen.uploads[0].internalFormat, GL_R8);
    EXPECT_EQ(seen.uploads[0].format, GL_RED);
    EXPECT_EQ(seen.uploads[0].pixels, (std::vector<std::uint8_t>{0, 50, 100, 150, 200, 255}));
    EXPECT_TRUE(swizzled(GL_TEXTURE_SWIZZLE_R, GL_ONE));
    EXPECT_TRUE(swizzled(GL_TEXTURE_SWIZZLE_G, GL_ONE));
    EXPECT_TRUE(swizzled(GL_TEXTURE_SWIZZLE_B, GL_ONE));
    EXPECT_TRUE(swizzled(GL_TEXTURE_SWIZZLE_A, GL_RED));
    // Its mipmaps are halved from the same one channel.
    ASSERT_EQ(seen.smallerLevels.size(), 1u);  // 3 x 2 halves to 1 x 1
    EXPECT_EQ(seen.smallerLevels[0].internalFormat, GL_R8);
    EXPECT_EQ(seen.smallerLevels[0].format, GL_RED);
    EXPECT_NEAR(seen.smallerLevels[0].pixels.at(0), 126, 1);  // the average coverage
    // Coverage short of the size is refused like any incomplete picture.
    EXPECT_EQ(cache.textureOf(Picture::makeWhiteInk(3, 3, {1, 2, 3})), 0u);
}

TEST_F(TextureCacheTest, AReleasedPictureGivesUpItsPixelsAndKeepsItsTexture) {
    TextureCache cache(gl);
    for (bool ink : {false, true}) {
        SCOPED_TRACE(ink ? "white ink" : "rgba");
        auto picture = ink ? Picture::makeWhiteInk(2, 2, {9, 9, 9, 9}) : Picture::make(2, 2);
        picture->releaseOnUpload = true;
        std::size_t before = seen.uploads.size();
        GLuint texture = cache.textureOf(picture);
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(seen.uploads.size(), before + 1);
        EXPECT_TRUE(picture->rgba.empty());
        EXPECT_TRUE(picture->alpha.empty());
        EXPECT_EQ(picture->width, 2);
        EXPECT_EQ(cache.textureOf(picture), texture);
        // Bumped without pixels to send: the texture it had stays.
        ++picture->version;
        EXPECT_EQ(cache.textureOf(picture), texture);
        EXPECT_EQ(seen.uploads.size(), before + 1);
    }
    // Held by nobody else: let go with its texture.
    cache.releaseUnused();
    EXPECT_EQ(seen.deleted, 2);
}

}  // namespace
}  // namespace engine::gl
