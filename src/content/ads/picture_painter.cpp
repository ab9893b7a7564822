/*
 * Paints soft-edged shapes into the RGBA bytes of a picture in memory. A shape turns its fractions
 * into pixels, works out how much of each nearby pixel it covers, and passes that share to blend,
 * the one place that writes pixels. blend also clips, so shape loops may run past the borders.
 * Nothing is layered or remembered: a call paints over what is already there, so callers must draw
 * from back to front.
 */
#include "content/ads/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {
// Clamps before the cast, since a float outside the byte's range has no defined conversion; adding
// 0.5 rounds to nearest, so 0.5 becomes 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

glm::vec2 PicturePainter::toPixels(glm::vec2 p) const {
    return {p.x * static_cast<float>(picture_.width), p.y * static_cast<float>(picture_.height)};
}

void PicturePainter::blend(int x, int y, engine::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    // Callers pass raw edge distances as coverage, below 0 outside a shape and above 1 well
    // inside; the clamp here turns them into a share.
    float a = std::clamp(coverage, 0.0f, 1.0f) * c.a;
    if (a <= 0.0f) return;
    // Rows follow one another with four bytes a pixel: at width 480, pixel (2, 1) starts at byte
    // (480 + 2) * 4 = 1928.
    std::uint8_t* px = &picture_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) +
                                       static_cast<std::size_t>(x)) *
                                      4];
    auto mix = [a](std::uint8_t dst, float src) {
        return channel(static_cast<float>(dst) / 255.0f * (1 - a) + src * a);
    };
    px[0] = mix(px[0], c.r);
    px[1] = mix(px[1], c.g);
    px[2] = mix(px[2], c.b);
    // The result is opaque whatever the colour's alpha was; alpha only sets how strongly the
    // colour is mixed in.
    px[3] = 255;
}

void PicturePainter::verticalGradient(engine::Color top, engine::Color bottom) {
    for (int y = 0; y < picture_.height; ++y) {
        // Dividing by height - 1 puts `top` exactly on the first row and `bottom` on the last; a
        // picture one row high would otherwise divide by zero.
        float t = picture_.height > 1 ? static_cast<float>(y) / static_cast<float>(picture_.height - 1) : 0.0f;
        engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                        1.0f};
        for (int x = 0; x < picture_.width; ++x) blend(x, y, c, 1.0f);
    }
}

void PicturePainter::ellipse(glm::vec2 centre, glm::vec2 radii, engine::Color color) {
    glm::vec2 c = toPixels(centre);
    glm::vec2 r = toPixels(radii);
    if (r.x <= 0 || r.y <= 0) return;
    int x0 = static_cast<int>(std::floor(c.x - r.x - 1)), x1 = static_cast<int>(std::ceil(c.x + r.x + 1));
    int y0 = static_cast<int>(std::floor(c.y - r.y - 1)), y1 = static_cast<int>(std::ceil(c.y + r.y + 1));
    // `d` below is 1 on the outline, and `edge` is one pixel measured along the shorter radius.
    // For a circle of radius 10, a pixel centre 9.5 away is fully covered, 10 away half, 10.5 away
    // not at all. On a stretched ellipse the long ends fade over more pixels.
    float edge = 1.0f / std::min(r.x, r.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - c.x) / r.x, dy = (static_cast<float>(y) + 0.5f - c.y) / r.y;
            float d = std::sqrt(dx * dx + dy * dy);
            blend(x, y, color, (1.0f - d) / edge + 0.5f);
        }
}

void PicturePainter::disc(glm::vec2 centre, float radius, engine::Color color) {
    // The radius is a fraction of the width, so it is scaled by the aspect to be round in pixels:
    // 0.09 at 480x270 gives 43.2 pixels both ways.
    float aspect = static_cast<float>(picture_.width) / static_cast<float>(std::max(picture_.height, 1));
    ellipse(centre, {radius, radius * aspect}, color);
}

void PicturePainter::polygon(std::initializer_list<glm::vec2> points, engine::Color color) {
    std::vector<glm::vec2> p;
    p.reserve(points.size());
    for (glm::vec2 q : points) p.push_back(toPixels(q));
    if (p.size() < 3) return;
    float minY = p[0].y, maxY = p[0].y;
    for (glm::vec2 q : p) minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    std::vector<float> crossings;
    std::vector<float> coverage(static_cast<std::size_t>(picture_.width), 0.0f);
    // Four samples a row smooth the top and bottom edges; a row is blended once.
    constexpr int kSub = 4;
    for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(picture_.height - 1, static_cast<int>(maxY)); ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int s = 0; s < kSub; ++s) {
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSub;
            crossings.clear();
            for (std::size_t i = 0; i < p.size(); ++i) {
                glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
                // An edge counts only if its ends lie on different sides of the sample line. A
                // corner exactly on the line is thus not counted twice, crossings come in pairs,
                // and level edges are skipped before the division by b.y - a.y.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings are filled pairwise, from the first to the second, the third to the
            // fourth, so notches stay empty.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                float xa = crossings[i], xb = crossings[i + 1];
                for (int x = std::max(0, static_cast<int>(std::floor(xa)));
                     x <= std::min(picture_.width - 1, static_cast<int>(std::ceil(xb))); ++x) {
                    float lo = std::max(xa, static_cast<float>(x)), hi = std::min(xb, static_cast<float>(x + 1));
                    // Adds the part of the pixel the span covers, a quarter per sample. A span
                    // from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of pixel 4.
                    if (hi > lo) coverage[static_cast<std::size_t>(x)] += (hi - lo) / kSub;
                }
            }
        }
        for (int x = 0; x < picture_.width; ++x) blend(x, y, color, coverage[static_cast<std::size_t>(x)]);
    }
}

void PicturePainter::line(glm::vec2 a, glm::vec2 b, float width, engine::Color color) {
    glm::vec2 pa = toPixels(a), pb = toPixels(b);
    // Half the thickness in pixels, measured against the height: width 0.012 at height 270 gives
    // 1.62.
    float w = width * static_cast<float>(picture_.height) * 0.5f;
    int x0 = static_cast<int>(std::min(pa.x, pb.x) - w - 1), x1 = static_cast<int>(std::max(pa.x, pb.x) + w + 1);
    int y0 = static_cast<int>(std::min(pa.y, pb.y) - w - 1), y1 = static_cast<int>(std::max(pa.y, pb.y) + w + 1);
    glm::vec2 ab = pb - pa;
    // The floor keeps the division below defined when both ends coincide; the line is then a dot.
    float len2 = std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            glm::vec2 aq = q - pa;
            // Clamping picks the nearest point on the segment rather than on the endless line,
            // which gives rounded ends.
            float t = std::clamp((aq.x * ab.x + aq.y * ab.y) / len2, 0.0f, 1.0f);
            glm::vec2 d = q - (pa + ab * t);
            blend(x, y, color, w - std::sqrt(d.x * d.x + d.y * d.y) + 0.5f);
        }
}

void PicturePainter::hills(float base, float amplitude, float frequency, float phase, engine::Color color) {
    for (int x = 0; x < picture_.width; ++x) {
        float fx = static_cast<float>(x) / static_cast<float>(picture_.width);
        // The weights add up to 1, so the wave stays within -1 to 1 and the ridge within
        // `amplitude` of `base`. A positive wave raises the ridge, as y grows downwards.
        float wave = 0.6f * std::sin(fx * frequency * 6.2832f + phase) +
                     0.4f * std::sin(fx * frequency * 2.7f * 6.2832f + phase * 1.7f);
        float ridge = (base - amplitude * wave) * static_cast<float>(picture_.height);
        // Only the ridge's own row is partly covered: a ridge at 100.3 gives row 100 a coverage of
        // 0.7, and the rows below reach 1 through blend's clamp.
        for (int y = std::max(0, static_cast<int>(ridge)); y < picture_.height; ++y)
            blend(x, y, color, static_cast<float>(y) + 1.0f - ridge);
    }
}

}  // namespace content
