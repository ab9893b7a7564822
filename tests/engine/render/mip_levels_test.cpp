// Mipmaps halved on the CPU: each level's size and texels, and the whole
// chain handed to the driver, with odd sizes and one channel as well as four.

#include "engine/render/gl/mip_levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::gl::halveLevel;

struct HalveCase {
    const char* what;
    int width, height, channels;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> expected;
};

TEST(MipLevels, HalvesByAveragingTheTexelsEachCovers) {
    const HalveCase cases[] = {
        {"2x2 to one texel, rounded to nearest", 2, 2, 1, {0, 1, 1, 1}, {1}},
        {"4x2 of two channels", 4, 2, 2, {0, 100, 4, 100, 8, 0, 8, 0, 0, 100, 4, 100, 8, 0, 8, 0}, {2, 100, 8, 0}},
        {"odd width: the last column folds in", 3, 1, 1, {30, 60, 90}, {60}},
        {"odd height: the last row folds in", 1, 3, 1, {0, 0, 255}, {85}},
        {"a side of 1 stays 1", 1, 4, 1, {10, 20, 30, 50}, {15, 40}},
        {"5x2: two texels, the second of three columns", 5, 2, 1, {0, 2, 10, 10, 10, 0, 2, 10, 10, 40}, {1, 15}},
        {"RGBA keeps channels apart", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}, {128, 0, 128, 128}},
    };
    for (const HalveCase& c : cases) {
        std::vector<std::uint8_t> out;
        halveLevel(c.pixels.data(), c.width, c.height, c.channels, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// Records what the upload hands the driver.
struct Upload {
    int level, width, height;
    std::vector<std::uint8_t> pixels;
};
std::vector<Upload>* uploads = nullptr;
int channelsOfUpload = 4;

void GL_APIENTRY recordTexImage(GLenum, GLint level, GLint, GLsizei width, GLsizei height, GLint, GLenum, GLenum,
                                const void* data) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    uploads->push_back(
        {level, width, height, {bytes, bytes + static_cast<std::size_t>(width * height * channelsOfUpload)}});
}

TEST(MipLevels, UploadsEveryLevelDownToOneTexel) {
    std::vector<Upload> seen;
    uploads = &seen;
    engine::gl::Functions gl;
    gl.TexImage2D = &recordTexImage;

    // A picture of an odd size, as the ads' are: 300x170 halves to 150x85, 75x42 ... 1x1.
    channelsOfUpload = 4;
    std::vector<std::uint8_t> picture(300 * 170 * 4, 200);
    engine::gl::uploadSmallerLevels(gl, GL_RGBA8, GL_RGBA, 300, 170, 4, picture.data());
    const std::pair<int, int> sizes[] = {{150, 85}, {75, 42}, {37, 21}, {18, 10}, {9, 5}, {4, 2}, {2, 1}, {1, 1}};
    ASSERT_EQ(seen.size(), std::size(sizes));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(std::make_pair(seen[i].width, seen[i].height), sizes[i]) << "level " << i + 1;
        EXPECT_EQ(seen[i].pixels, std::vector<std::uint8_t>(seen[i].pixels.size(), 200)) << "level " << i + 1;
    }

    // One channel; each level halves the one above, not the picture.
    seen.clear();
    channelsOfUpload = 1;
    const std::vector<std::uint8_t> strip = {0, 40, 80, 120};
    engine::gl::uploadSmallerLevels(gl, GL_R8, GL_RED, 4, 1, 1, strip.data());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pixels, (std::vector<std::uint8_t>{20, 100}));
    EXPECT_EQ(seen[1].pixels, (std::vector<std::uint8_t>{60}));

    // A single texel has no smaller levels.
    seen.clear();
    engine::gl::uploadSmallerLevels(gl, GL_R8, GL_RED, 1, 1, 1, strip.data());
    EXPECT_TRUE(seen.empty());
    uploads = nullptr;
}

}  // namespace
