/*
 * Bakes a font file into one glyph atlas at a fixed size, then measures and lays out UTF-8 text by
 * scaling those baked figures. The constructor does all the file work; afterwards glyph and kern
 * answer per character, nextLine splits text with them, and measure and layout both build on
 * nextLine, so their widths agree. If loading fails, the same path runs on rough fixed
 * proportions. Widths inside nextLine are in bake pixels, and callers convert by pixelSize /
 * kBakePixels.
 */
#include "engine/ui/font.h"

#include "engine/log/log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

// The one place stb_truetype's implementation is compiled; static, so another
// module may use the library without clashing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr char32_t kAsciiFirst = 32, kAsciiCount = 95;   // ' ' .. '~'
constexpr char32_t kLatinFirst = 160, kLatinCount = 96;  // no-break space .. 'ÿ'
constexpr char32_t kReplacement = '?';

// Malformed bytes read as one replacement character each.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte tells how many bytes follow: 0xC3 means one. A stray continuation byte, or
    // 0xF8 and above, gives -1.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    // What is left must hold the lead byte and all that follow it. Each path moves i by at least
    // one byte, so the loops that call this come to an end.
    if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kReplacement;
    }
    // The shift keeps just the lead byte's payload bits. For 0xC3 0xA9 that is 3, then 3 << 6 |
    // 0x29 = 0xE9, the letter é.
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh
            // and an ordinary letter there is not lost.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

// Maps a character to one the atlas covers: a tab becomes a space, other characters below 32
// become 0, and anything else uncovered becomes a question mark.
char32_t supported(char32_t c) {
    if (c == '\t') return ' ';
    if ((c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) || (c >= kLatinFirst && c < kLatinFirst + kLatinCount))
        return c;
    return c < kAsciiFirst ? 0 : kReplacement;  // control characters take no room
}

// Glyphs covered, numbered: ASCII first, then Latin-1.
constexpr std::uint32_t kGlyphCount = kAsciiCount + kLatinCount;
// Takes only a non-zero result of supported; 0 would wrap round. 'A' (65) is number 33, and the
// no-break space (160) is number 95.
std::uint32_t glyphNumber(char32_t supportedChar) {
    return supportedChar < kLatinFirst ? supportedChar - kAsciiFirst : kAsciiCount + (supportedChar - kLatinFirst);
}
// The inverse of glyphNumber, for numbers below kGlyphCount.
char32_t glyphChar(std::uint32_t number) {
    return number < kAsciiCount ? kAsciiFirst + number : kLatinFirst + (number - kAsciiCount);
}

}  // namespace

struct Font::Face {
    // The kerned pairs of covered glyphs (first * kGlyphCount + second, sorted), in
    // bake pixels: all kerning needs, so the font file is let go after baking.
    std::vector<std::pair<std::uint32_t, float>> kerning;
    // Both tables are indexed by the character less the first one of its range.
    std::array<stbtt_packedchar, kAsciiCount> ascii{};
    std::array<stbtt_packedchar, kLatinCount> latin{};
    float unitsToBake = 0.0f;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // bake pixels
    float atlasWidth = 1.0f, atlasHeight = 1.0f;
};

// y grows downwards, so a box above the baseline has a negative y0. The u and v values are
// fractions of the atlas size.
struct Font::Glyph {
    float advance = 0.0f;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box from the pen on the baseline, bake pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool visible = false;
};

// Byte offsets into the text: end is one past what is drawn, and next is where the following line
// starts, beyond the newline or the spaces at the break.
struct Font::Line {
    std::size_t begin = 0, end = 0, next = 0;
    float width = 0.0f;  // bake pixels, trailing spaces left out
};

// Each early return leaves face_ null, which switches the other methods to rough figures. face_ is
// assigned last, so once loaded() is true the metrics, glyphs and kerning are all in place.
Font::Font(const std::string& path) {
    // Read at its exact size, and only while baking: no slack from growing.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes;
    constexpr std::streamoff kLargestFont = 64 << 20;  // beyond any interface face; a directory reads as huge
    // The stream was opened at its end, so tellg gives the size. A failed open counts as -1 and
    // leaves bytes empty.
    if (std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1; size > 0 && size < kLargestFont) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    }
    if (bytes.empty()) {
        log::error("interface font '{}' could not be read; text is measured roughly", path);
        return;
    }
    auto face = std::make_unique<Face>();
    stbtt_fontinfo info{};
    // Index 0 picks the first face if the file is a collection.
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        log::error("interface font '{}' is not a font stb_truetype can read; text is measured roughly", path);
        return;
    }

    static constexpr std::pair<int, int> kAtlasSizes[] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 2048}};
    // Sizes are tried from the smallest up and the first that holds both ranges is kept. A failed
    // try may leave entries in the face's tables, which the next one overwrites.
    for (auto [w, h] : kAtlasSizes) {
        std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_pack_context pack;
        // The padding of 2 pixels keeps neighbouring glyphs from bleeding into each other when the
        // atlas is sampled with filtering.
        if (!stbtt_PackBegin(&pack, alpha.data(), w, h, 0, 2, nullptr)) continue;
        stbtt_pack_range ranges[2]{};
        // A positive size means pixel height from ascent to descent, the same measure as
        // stbtt_ScaleForPixelHeight below, so the metrics match the baked glyphs.
        ranges[0].font_size = kBakePixels;
        ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kAsciiFirst);
        ranges[0].num_chars = static_cast<int>(kAsciiCount);
        ranges[0].chardata_for_range = face->ascii.data();
        ranges[1].font_size = kBakePixels;
        ranges[1].first_unicode_codepoint_in_range = static_cast<int>(kLatinFirst);
        ranges[1].num_chars = static_cast<int>(kLatinCount);
        ranges[1].chardata_for_range = face->latin.data();
        int packed = stbtt_PackFontRanges(&pack, bytes.data(), 0, ranges, 2);
        stbtt_PackEnd(&pack);
        if (!packed) continue;

        atlas_ = Picture::makeWhiteInk(w, h, std::move(alpha));
        atlas_->version = 1;
        atlas_->releaseOnUpload = true;  // layout reads the face, never the atlas
        face->atlasWidth = static_cast<float>(w);
        face->atlasHeight = static_cast<float>(h);
        break;
    }
    if (!atlas_) {
        log::error("interface font '{}' did not fit a glyph atlas; text is measured roughly", path);
        return;
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    face->unitsToBake = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    face->ascent = static_cast<float>(ascent) * face->unitsToBake;
    // stb_truetype gives the descent as a negative number for what lies below the baseline, so
    // lineHeight subtracts it.
    face->descent = static_cast<float>(descent) * face->unitsToBake;
    face->lineGap = static_cast<float>(lineGap) * face->unitsToBake;
    // Glyph indices are looked up once per character, as the loops below go through 191 * 191 =
    // 36481 pairs.
    std::array<int, kGlyphCount> index{};
    for (std::uint32_t n = 0; n < kGlyphCount; ++n)
        index[n] = stbtt_FindGlyphIndex(&info, static_cast<int>(glyphChar(n)));
    // The first glyph runs in the outer loop and the second in the inner, so keys are added in
    // rising order and kern can use a binary search without a sort.
    for (std::uint32_t a = 0; a < kGlyphCount; ++a)
        for (std::uint32_t b = 0; b < kGlyphCount; ++b)
            if (int k = stbtt_GetGlyphKernAdvance(&info, index[a], index[b]))
                face->kerning.emplace_back(a * kGlyphCount + b, static_cast<float>(k) * face->unitsToBake);
    face->kerning.shrink_to_fit();
    face_ = std::move(face);
}

Font::~Font() = default;

bool Font::loaded() const {
    return face_ != nullptr;
}

const std::shared_ptr<Picture>& Font::atlas() const {
    return atlas_;
}

// The result is in bake pixels for any character. One that takes no room yields an empty glyph
// with no advance.
Font::Glyph Font::glyph(char32_t c) const {
    c = supported(c);
    Glyph g;
    if (c == 0) return g;
    // Without a face each character is half the bake size wide, with a box of seven tenths of its
    // height standing on the baseline.
    if (!face_) {
        g.advance = kBakePixels * 0.5f;
        g.x0 = kBakePixels * 0.05f;
        g.y0 = -kBakePixels * 0.7f;
        g.x1 = kBakePixels * 0.45f;
        g.visible = c != ' ';
        return g;
    }
    // supported has left only characters of the two baked ranges, so neither index can run past
    // its table.
    const stbtt_packedchar& p = c < kLatinFirst ? face_->ascii[c - kAsciiFirst] : face_->latin[c - kLatinFirst];
    g.advance = p.xadvance;
    g.x0 = p.xoff;
    g.y0 = p.yoff;
    g.x1 = p.xoff2;
    g.y1 = p.yoff2;
    g.u0 = p.x0 / face_->atlasWidth;
    g.v0 = p.y0 / face_->atlasHeight;
    g.u1 = p.x1 / face_->atlasWidth;
    g.v1 = p.y1 / face_->atlasHeight;
    // The space and the no-break space move the pen but produce no quad, and neither does a glyph
    // with an empty box.
    g.visible = c != ' ' && c != kLatinFirst && p.x1 > p.x0;
    return g;
}

float Font::kern(char32_t a, char32_t b) const {
    a = supported(a);
    b = supported(b);
    // Callers pass 0 as the previous character at the start of a line, so the first glyph there
    // gets no kerning.
    if (!face_ || a == 0 || b == 0) return 0.0f;
    // Must be built like the keys in the constructor: 'A' then 'V' is 33 * 191 + 54 = 6357.
    std::uint32_t key = glyphNumber(a) * kGlyphCount + glyphNumber(b);
    auto it =
        std::lower_bound(face_->kerning.begin(), face_->kerning.end(), key,
                         [](const std::pair<std::uint32_t, float>& pair, std::uint32_t k) { return pair.first < k; });
    return it != face_->kerning.end() && it->first == key ? it->second : 0.0f;
}

float Font::lineHeight(float pixelSize) const {
    float scale = pixelSize / kBakePixels;
    if (!face_) return kBakePixels * 1.2f * scale;
    return (face_->ascent - face_->descent + face_->lineGap) * scale;
}

// Finds one line from start, breaking greedily at the last run of spaces before maxWidth is
// passed. maxWidth is in bake pixels and ignored when wrap is off.
Font::Line Font::nextLine(std::string_view text, std::size_t start, float maxWidth, bool wrap) const {
    Line line{start, text.size(), text.size(), 0.0f};
    float width = 0.0f;         // pen position so far
    float contentWidth = 0.0f;  // up to the end of the last non-space
    std::size_t breakAt = std::string_view::npos;
    float widthAtBreak = 0.0f;
    bool afterSpace = false;
    char32_t previous = 0;
    for (std::size_t i = start; i < text.size();) {
        std::size_t j = i;
        char32_t c = decodeUtf8(text, j);
        if (c == '\n') {
            line.end = i;
            line.next = j;
            line.width = contentWidth;
            return line;
        }
        float advance = glyph(c).advance + kern(previous, c);
        if (c == ' ') {
            // Only the first space of a run becomes the break, so the line's width leaves the run
            // out. Spaces at the start of the line offer no break.
            if (!afterSpace && contentWidth > 0.0f) {
                breakAt = i;
                widthAtBreak = contentWidth;
            }
            afterSpace = true;
        } else {
            // With glyphs 10 wide and a limit of 50, "aaa bbb" breaks at the second b, where 50 +
            // 10 passes the limit: end is 3, next is 4 and width is 30. A word with no space
            // before it runs over the edge whole. Tabs do not count as breaks.
            if (wrap && breakAt != std::string_view::npos && width + advance > maxWidth) {
                line.end = breakAt;
                line.next = breakAt;
                while (line.next < text.size() && text[line.next] == ' ') ++line.next;
                line.width = widthAtBreak;
                return line;
            }
            afterSpace = false;
            contentWidth = width + advance;
        }
        width += advance;
        previous = c;
        i = j;
    }
    line.width = contentWidth;
    return line;
}

float Font::measure(std::string_view utf8, float pixelSize) const {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(pixelSize > 0.0f) || !std::isfinite(pixelSize)) return 0.0f;
    float widest = 0.0f;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // Without wrapping only newlines end a line, so the width of 0 has no effect.
        Line line = nextLine(utf8, pos, 0.0f, false);
        widest = std::max(widest, line.width);
        pos = line.next;
    }
    return widest * pixelSize / kBakePixels;
}

// Appends to out without clearing it and returns the number of lines. Text is split twice, because
// middle and bottom alignment need the line count before the first line can be placed.
int Font::layout(std::string_view utf8, const PixelRect& box, float pixelSize, TextAlign align, bool wrap,
                 std::vector<GlyphQuad>& out) const {
    if (utf8.empty() || !(pixelSize > 0.0f) || !std::isfinite(pixelSize)) return 0;
    const float scale = pixelSize / kBakePixels;
    // The box is converted to bake pixels to match nextLine. A width that is not finite becomes 0,
    // which breaks at each chance when wrapping.
    const float maxWidth = std::isfinite(box.width) ? box.width / scale : 0.0f;

    int lines = 0;
    // A newline at the very end adds no empty line, since pos has then reached the end of the
    // text.
    for (std::size_t pos = 0; pos < utf8.size(); pos = nextLine(utf8, pos, maxWidth, wrap).next) ++lines;

    // The alignment value counts along rows of three: 5 gives column 2 and row 1, right-aligned
    // and vertically centred.
    const int column = static_cast<int>(align) % 3;
    const int row = static_cast<int>(align) / 3;
    const float height = lineHeight(pixelSize);
    float top = box.y;
    // Text taller than the box makes this offset negative and spills over equally above and below.
    if (row == 1) top += (box.height - height * static_cast<float>(lines)) * 0.5f;
    if (row == 2) top += box.height - height * static_cast<float>(lines);
    const float ascent = face_ ? face_->ascent * scale : kBakePixels * 0.9f * scale;

    std::size_t pos = 0;
    for (int index = 0; index < lines; ++index) {
        Line line = nextLine(utf8, pos, maxWidth, wrap);
        pos = line.next;
        float x = box.x;
        if (column == 1) x += (box.width - line.width * scale) * 0.5f;
        if (column == 2) x += box.width - line.width * scale;
        // Whole pixels for the pen start and baseline keep small text crisp.
        float pen = std::round(x);
        // Worked out from the line's index and not added up line by line, so rounding errors do
        // not grow down the text.
        float baseline = std::round(top + ascent + height * static_cast<float>(index));
        char32_t previous = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            char32_t c = decodeUtf8(utf8, i);
            Glyph g = glyph(c);
            // Kerning and advances are added as in nextLine, so before rounding the drawn line has
            // the width used to align it.
            pen += kern(previous, c) * scale;
            if (g.visible) {
                out.push_back(
                    {{pen + g.x0 * scale, baseline + g.y0 * scale, (g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale},
                     g.u0,
                     g.v0,
                     g.u1,
                     g.v1});
            }
            pen += g.advance * scale;
            previous = c;
        }
    }
    return lines;
}

}  // namespace engine
