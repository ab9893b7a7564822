// Measuring and laying out text, with the real font and without it.

#include "engine/ui/font.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using engine::Font;
using engine::GlyphQuad;
using engine::PixelRect;
using engine::TextAlign;

namespace {

// Checks text measuring and layout against one shared font loaded from the test font path, and
// against a font whose file does not exist. A measure call returns a width for a given size, while
// a layout call fills a caller's vector with glyph quads and returns the number of lines. Tests
// clear that vector between layouts, so quad counts and indexes belong to a single call. The
// shared font is built on first use and lives until the process ends, so its file is loaded once.
const Font& realFont() {
    static const Font font(DEERHUNT_TEST_FONT);
    return font;
}

float right(const GlyphQuad& q) {
    return q.rect.x + q.rect.width;
}

}  // namespace

TEST(Font, LoadsAnAtlasOfWhiteGlyphs) {
    const Font& font = realFont();
    ASSERT_TRUE(font.loaded());
    ASSERT_TRUE(font.atlas());
    // White ink: one coverage value a pixel, no colour channels kept.
    const engine::Picture& atlas = *font.atlas();
    EXPECT_TRUE(atlas.isWhiteInk());
    EXPECT_TRUE(atlas.complete());
    // At least one pixel must be more than half covered, so an atlas without ink fails.
    EXPECT_TRUE(std::any_of(atlas.alpha.begin(), atlas.alpha.end(), [](std::uint8_t a) { return a > 128; }));

    std::vector<GlyphQuad> quads;
    font.layout("Ag", {0, 0, 500, 100}, 32, TextAlign::UpperLeft, false, quads);
    ASSERT_EQ(quads.size(), 2u);
    for (const GlyphQuad& q : quads) {
        EXPECT_LT(q.u0, q.u1);
        EXPECT_LT(q.v0, q.v1);
        EXPECT_GE(q.u0, 0.0f);
        EXPECT_LE(q.v1, 1.0f);
    }
    EXPECT_LT(quads[0].rect.x, quads[1].rect.x);
}

TEST(Font, WiderTextMeasuresWider) {
    // Both fonts go through the same checks: the fallback measure must also grow with the text,
    // scale with the size and take the widest line.
    for (bool real : {true, false}) {
        SCOPED_TRACE(real ? "font file" : "built-in measure");
        Font missing("/nonexistent/font.ttf");
        const Font& font = real ? realFont() : missing;
        EXPECT_GT(font.measure("Hello world", 24), font.measure("Hello", 24));
        EXPECT_GT(font.measure("Hello", 24), 0.0f);
        EXPECT_NEAR(font.measure("Hello", 48), 2 * font.measure("Hello", 24), 1e-3f) << "scales with the size";
        EXPECT_FLOAT_EQ(font.measure("short\na longer line", 24), font.measure("a longer line", 24))
            << "the widest line";
        EXPECT_EQ(font.measure("", 24), 0.0f);
    }
    // Outside the loop because only the real font is held to telling wide letters from narrow
    // ones.
    EXPECT_GT(realFont().measure("WWW", 24), realFont().measure("iii", 24)) << "a proportional face";
}

TEST(Font, KernsEveryCoveredPairAsTheFaceSays) {
    const Font& font = realFont();
    // The pair's width less the two single widths leaves the kerning alone: letters of 40 each
    // that measure 75 together give -5.
    auto kernOf = [&](const std::string& a, const std::string& b) {
        return font.measure(a + b, 64) - font.measure(a, 64) - font.measure(b, 64);
    };
    // Pulled together, in ASCII and Latin-1 alike; others sit at their advances.
    for (auto [a, b] : {std::pair<const char*, const char*>{"A", "V"}, {"T", "o"}, {"Y", "e"}, {"V", "\u00e1"}})
        EXPECT_LT(kernOf(a, b), -1.0f) << a << b;
    EXPECT_NEAR(kernOf("\u00c0", "V"), kernOf("A", "V"), 1e-3f);  // the accented A kerns like the plain one
    EXPECT_NEAR(kernOf("e", ","), 0.0f, 1e-3f);
    EXPECT_NEAR(kernOf("o", "o"), 0.0f, 1e-3f);
}

TEST(Font, WrapBreaksLinesAtSpaces) {
    const Font& font = realFont();
    const float size = 20;
    // Two spare pixels let "alpha beta" fit on a line, while adding "gamma" overflows it.
    const float fits = font.measure("alpha beta", size) + 2;
    std::vector<GlyphQuad> quads;
    int lines = font.layout("alpha beta gamma", {100, 50, fits, 200}, size, TextAlign::UpperLeft, true, quads);
    EXPECT_EQ(lines, 2);
    // 5 + 4 + 5 letters make 14 quads, so "beta" ends at index 8 and "gamma" starts at 9. The
    // assert stops the test before those indexes are used.
    ASSERT_EQ(quads.size(), 14u) << "spaces draw nothing";
    const GlyphQuad& lastOfFirst = quads[8];    // the 'a' of "beta"
    const GlyphQuad& firstOfSecond = quads[9];  // the 'g' of "gamma"
    EXPECT_GT(firstOfSecond.rect.y, lastOfFirst.rect.y + size * 0.5f);
    // The tolerance is there because two different letters, 'a' and 'g', are compared.
    EXPECT_NEAR(firstOfSecond.rect.x, quads[0].rect.x, 3.0f) << "the new line starts at the left edge";
    for (const GlyphQuad& q : quads) EXPECT_LE(right(q), 100 + fits + 1);

    quads.clear();
    EXPECT_EQ(font.layout("alpha beta gamma", {100, 50, fits, 200}, size, TextAlign::UpperLeft, false, quads), 1)
        << "no wrap, one line";
    quads.clear();
    EXPECT_EQ(font.layout("a unbreakable b", {0, 0, 30, 200}, size, TextAlign::UpperLeft, true, quads), 3)
        << "a word wider than the box keeps a line of its own";
    quads.clear();
    EXPECT_EQ(font.layout("one\ntwo", {0, 0, 500, 200}, size, TextAlign::UpperLeft, true, quads), 2);
}

TEST(Font, AlignmentPlacesTheTextInItsBox) {
    const Font& font = realFont();
    const PixelRect box{0, 0, 400, 100};
    std::vector<GlyphQuad> quads;
    // Returns left, right, top and bottom of the drawn text. The left and right edges come from
    // the first and last quads, which works because "Score" is one unwrapped line.
    auto span = [&](TextAlign align) {
        quads.clear();
        font.layout("Score", box, 30, align, false, quads);
        float lo = quads.front().rect.x, hi = right(quads.back());
        float top = 1e9f, bottom = -1e9f;
        for (const GlyphQuad& q : quads) {
            top = std::min(top, q.rect.y);
            bottom = std::max(bottom, q.rect.y + q.rect.height);
        }
        return std::array<float, 4>{lo, hi, top, bottom};
    };
    auto left = span(TextAlign::UpperLeft);
    auto center = span(TextAlign::MiddleCenter);
    auto rightAligned = span(TextAlign::LowerRight);
    EXPECT_NEAR(left[0], 0, 4);
    EXPECT_NEAR((center[0] + center[1]) * 0.5f, 200, 4);
    EXPECT_NEAR(rightAligned[1], 400, 4);
    EXPECT_NEAR(rightAligned[1] - rightAligned[0], center[1] - center[0], 1.5f);
    // Pixel y grows downwards, so upper text has the smallest y and lower text the largest.
    EXPECT_LT(left[2], center[2]);
    EXPECT_LT(center[3], rightAligned[3]);
    EXPECT_LE(rightAligned[3], 100 + 1);
}

TEST(Font, AMissingFileLogsOnceAndStillLaysOutText) {
    // Emptied before the font is made, so that errors logged by earlier tests are not counted
    // below.
    engine::log::clearRing();
    Font font("/nonexistent/font.ttf");
    EXPECT_FALSE(font.loaded());
    EXPECT_FALSE(font.atlas());
    std::vector<GlyphQuad> quads;
    EXPECT_EQ(font.layout("two words", {0, 0, 60, 100}, 20, TextAlign::UpperLeft, true, quads), 2);
    EXPECT_EQ(quads.size(), 8u);
    // Another use of the same font, which must not log the error again.
    font.measure("again", 20);
    int errors = 0;
    for (const auto& line : engine::log::recentLines())
        if (line.find("interface font") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST(Font, BrokenTextAndSizesAreHarmless) {
    const Font& font = realFont();
    std::vector<GlyphQuad> quads;
    // A two-byte lead with a bad follower, a byte UTF-8 never uses, a three-byte sequence cut
    // short, and a four-byte lead right before the terminator, where a decoder must not read on
    // past the end. The two plain letters must still give quads.
    const char broken[] = {'a', '\xC3', '\xFF', '\xE2', '\x82', 'b', '\xF0', '\0'};
    font.layout(broken, {0, 0, 100, 100}, 20, TextAlign::UpperLeft, true, quads);
    EXPECT_GE(quads.size(), 2u);
    quads.clear();
    EXPECT_EQ(font.layout("text", {0, 0, 100, 100}, -5, TextAlign::UpperLeft, true, quads), 0);
    EXPECT_EQ(font.layout("text", {0, 0, -100, 100}, 20, TextAlign::UpperLeft, true, quads), 1);
    EXPECT_GT(font.measure("Hëllo ∑", 20), font.measure("Hello", 20)) << "Latin-1 and '?' take room";
}
