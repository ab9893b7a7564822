/*
 * Computes five 64 by 64 pictures from signed distances. makeReticles() describes each reticle as
 * a function of a point, built from segment() and ring() shapes joined by unite(), and draw() runs
 * that function over the pixels and turns the distance into alpha. Shapes are placed in a square
 * from -1 to 1 with the origin at the picture's centre, so their coordinates do not depend on
 * kSize.
 */
#include "content/level/reticles.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

namespace {
constexpr int kSize = 64;

// Coverage of each pixel by a shape given as a signed distance (negative
// inside), antialiased over one pixel.
std::shared_ptr<engine::Picture> draw(const std::function<float(glm::vec2)>& distance) {
    auto picture = engine::Picture::make(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at the pixel's centre: column 0 gives x = -0.984 and column 63 gives 0.984,
            // so the picture is symmetric about the origin.
            glm::vec2 p{(static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f,
                        (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f};
            float d = distance(p) * kSize * 0.5f;  // in pixels
            // A pixel centre right on the edge has d = 0 and cover 0.5, stored as alpha 128; half
            // a pixel further in is full, half a pixel further out is empty.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
            picture->rgba[i + 0] = picture->rgba[i + 1] = picture->rgba[i + 2] = 255;
            picture->rgba[i + 3] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
        }
    return picture;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    // t is the nearest point's place along the stroke, clamped so that the ends come out round. a
    // and b must differ, or the division is by zero.
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

float ring(glm::vec2 p, float radius, float halfWidth) {
    return std::abs(glm::length(p) - radius) - halfWidth;
}

float unite(std::initializer_list<float> parts) {
    return std::min(parts);
}
}  // namespace

Reticles makeReticles() {
    Reticles r;
    // One unit is 32 pixels, so these strokes are 3.84 pixels wide.
    constexpr float w = 0.06f;  // half stroke width, in picture halves
    r.aiming = draw([](glm::vec2 p) {
        return unite({segment(p, {0.2f, 0.0f}, {0.9f, 0.0f}, w), segment(p, {-0.9f, 0.0f}, {-0.2f, 0.0f}, w),
                      segment(p, {0.0f, 0.2f}, {0.0f, 0.9f}, w), segment(p, {0.0f, -0.9f}, {0.0f, -0.2f}, w)});
    });
    r.pickup = draw([](glm::vec2 p) { return unite({ring(p, 0.6f, w), glm::length(p) - 0.12f}); });
    r.swap = draw([](glm::vec2 p) {
        return unite({segment(p, {-0.7f, 0.3f}, {0.7f, 0.3f}, w), segment(p, {0.7f, 0.3f}, {0.4f, 0.6f}, w),
                      segment(p, {0.7f, -0.3f}, {-0.7f, -0.3f}, w), segment(p, {-0.7f, -0.3f}, {-0.4f, -0.6f}, w)});
    });
    r.noPickup = draw([](glm::vec2 p) {
        return unite({ring(p, 0.6f, w), segment(p, {-0.42f, -0.42f}, {0.42f, 0.42f}, w)});
    });
    constexpr float thick = 0.1f;
    r.hitMarker = draw([](glm::vec2 p) {
        return unite({segment(p, {0.3f, 0.3f}, {0.8f, 0.8f}, thick), segment(p, {-0.3f, 0.3f}, {-0.8f, 0.8f}, thick),
                      segment(p, {0.3f, -0.3f}, {0.8f, -0.8f}, thick),
                      segment(p, {-0.3f, -0.3f}, {-0.8f, -0.8f}, thick)});
    });
    return r;
}

}  // namespace content
