// Text as the interface pass draws it: the glyph quads the renderer gets from
// the font's layout span the width the font measures, scale with the size,
// and sit where the alignment puts them.

#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using engine::Font;
using engine::GlyphQuad;
using engine::PixelRect;
using engine::TextAlign;

struct Ink {
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
};

Ink inkOf(const std::vector<GlyphQuad>& quads) {
    Ink ink;
    for (const GlyphQuad& q : quads) {
        ink.left = std::min(ink.left, q.rect.x);
        ink.right = std::max(ink.right, q.rect.x + q.rect.width);
        ink.top = std::min(ink.top, q.rect.y);
        ink.bottom = std::max(ink.bottom, q.rect.y + q.rect.height);
    }
    return ink;
}

class TextMeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.loaded()) GTEST_SKIP() << "no font at " << DEERHUNT_FONT;
    }
    Font font{DEERHUNT_FONT};
};

TEST_F(TextMeasureTest, WidthGrowsWithSizeAndLetters) {
    float small = font.measure("Deerhunt", 20.0f);
    EXPECT_GT(small, 40.0f);
    EXPECT_NEAR(font.measure("Deerhunt", 40.0f), 2.0f * small, 0.02f * small);
    EXPECT_GT(font.measure("WWWW", 30.0f), 2.0f * font.measure("iiii", 30.0f));
    EXPECT_GT(font.measure("Deerhunt!", 20.0f), small);
    EXPECT_EQ(font.measure("", 30.0f), 0.0f);
    // The widest line counts.
    EXPECT_NEAR(font.measure("ab\nDeerhunt", 20.0f), small, 0.5f);
}

TEST_F(TextMeasureTest, QuadsSpanTheMeasuredWidthWhereTheyAreAligned) {
    const char* text = "DEERHUNT - terrain, sky, fog";
    float width = font.measure(text, 30.0f);
    PixelRect box{100, 50, 900, 64};
    struct Case {
        TextAlign align;
        float expectedLeft;
    } cases[] = {
        {TextAlign::MiddleLeft, box.x},
        {TextAlign::MiddleCenter, box.x + (box.width - width) * 0.5f},
        {TextAlign::MiddleRight, box.x + box.width - width},
    };
    for (const Case& c : cases) {
        std::vector<GlyphQuad> quads;
        font.layout(text, box, 30.0f, c.align, false, quads);
        ASSERT_FALSE(quads.empty());
        Ink ink = inkOf(quads);
        // Ink sits inside the advance: side bearings are a pixel or two.
        EXPECT_NEAR(ink.left, c.expectedLeft, 3.0f) << static_cast<int>(c.align);
        EXPECT_NEAR(ink.right - ink.left, width, 5.0f) << static_cast<int>(c.align);
        EXPECT_GT(ink.top, box.y);
        EXPECT_LT(ink.bottom, box.y + box.height);
        for (const GlyphQuad& q : quads) {
            EXPECT_LT(q.u0, q.u1);
            EXPECT_LT(q.v0, q.v1);
        }
    }
}

}  // namespace
