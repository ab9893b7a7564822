#pragma once
// The interface font: one TrueType face baked once into a glyph atlas at a
// large size and scaled for every text size. Measuring and layout need no
// graphics, so headless runs wrap and align text exactly as the screen does.
// Without the font file, one error is logged and a crude fixed-width measure
// stands in, so text logic still works.
//
// Covers printable ASCII and Latin-1; other characters show as '?'.

#include "engine/ui/painter.h"
#include "engine/ui/picture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One glyph to draw: a screen rectangle and its place in the atlas (0..1).
struct GlyphQuad {
    PixelRect rect;
    float u0, v0, u1, v1;
};

class Font {
public:
    static constexpr float kBakePixels = 64.0f;

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const;
    // The glyphs as white ink (Picture::alpha); null when the font file was missing.
    const std::shared_ptr<Picture>& atlas() const;

    float lineHeight(float pixelSize) const;
    // Width of the widest line ('\n' breaks lines).
    float measure(std::string_view utf8, float pixelSize) const;
    // Appends the glyphs of `utf8` laid out in `box` to `out` (spaces add none)
    // and returns the number of lines. With `wrap`, lines break at spaces to fit
    // the box's width; a word wider than the box keeps a line of its own.
    int layout(std::string_view utf8, const PixelRect& box, float pixelSize, TextAlign align, bool wrap,
               std::vector<GlyphQuad>& out) const;

private:
    struct Face;
    struct Line;
    struct Glyph;
    Glyph glyph(char32_t c) const;
    float kern(char32_t a, char32_t b) const;
    Line nextLine(std::string_view text, std::size_t start, float maxWidth, bool wrap) const;

    std::unique_ptr<Face> face_;  // null without the font file
    std::shared_ptr<Picture> atlas_;
};

}  // namespace engine
