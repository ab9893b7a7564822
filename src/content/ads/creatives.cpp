/*
 * Paints the ad pictures in code from gradients, discs, ellipses, polygons, thick lines and wavy
 * ridges. drawCreative checks the name, makes a picture, wraps it in a PicturePainter and hands
 * that to a scene function, which paints the sky first, then the ridges from far to near, then
 * trees and stag. Positions are fractions of the picture, so one scene serves different sizes.
 * Paint order is the only depth there is: moving a call changes what covers what.
 */
#include "content/ads/creatives.h"

#include "content/ads/picture_painter.h"

#include <algorithm>

namespace content {

namespace {

using engine::Color;

void pine(PicturePainter& p, float x, float ground, float height, Color color) {
    float w = height * 0.32f;
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers overlap, each higher and narrower than the last. With height 1 they span 0.1
        // to 0.6, 0.3 to 0.8 and 0.5 to 1.0 above `ground`, so the tip stands exactly `height` up.
        float top = ground - height * (0.45f + 0.2f * static_cast<float>(tier) + 0.15f);
        float bottom = ground - height * (0.2f * static_cast<float>(tier) + 0.1f);
        float half = w * (1.0f - 0.25f * static_cast<float>(tier));
        p.polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}, color);
    }
    // The trunk reaches 0.15 of the height while the lowest tier starts at 0.1, so no gap shows
    // between them.
    p.line({x, ground}, {x, ground - height * 0.15f}, 0.012f, {0.25f, 0.16f, 0.1f, 1});
}

// A stag in profile facing left, its chest at `at`, `s` its shoulder height.
void stag(PicturePainter& p, glm::vec2 at, float s, Color body, Color antler) {
    // x is a fraction of the width and y of the height, so x shrinks by 0.5625 (270/480) to keep
    // the stag's proportions in a 16:9 picture. Negative y is above the chest.
    auto P = [&](float x, float y) { return glm::vec2{at.x + x * s * 0.5625f, at.y + y * s}; };
    p.ellipse(P(0.45f, 0.0f), {s * 0.3f, s * 0.26f}, body);                                      // barrel
    p.polygon({P(-0.05f, -0.15f), P(0.15f, -0.25f), P(0.05f, -0.75f), P(-0.15f, -0.8f)}, body);  // neck
    p.polygon({P(-0.15f, -0.88f), P(0.0f, -0.82f), P(-0.2f, -0.62f), P(-0.42f, -0.62f), P(-0.4f, -0.72f)},
              body);                                                           // head
    p.polygon({P(-0.05f, -0.86f), P(0.05f, -0.98f), P(0.06f, -0.86f)}, body);  // ear
    // Line widths are fractions of the picture's height, so they carry `s` too; otherwise the
    // small stag in the night scene would get legs as thick as the large one's.
    for (float leg : {0.05f, 0.2f, 0.7f, 0.85f}) p.line(P(leg, 0.1f), P(leg + 0.03f, 0.75f), 0.018f * s * 4.0f, body);
    p.line(P(0.9f, -0.05f), P(1.02f, 0.08f), 0.02f * s * 4.0f, body);  // tail
    const float w = 0.01f * s * 4.0f;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 base = P(-0.12f + 0.04f * side, -0.9f);
        glm::vec2 mid = P(-0.05f + 0.12f * side, -1.25f);
        glm::vec2 tip = P(0.12f + 0.1f * side, -1.55f);
        p.line(base, mid, w, antler);
        p.line(mid, tip, w, antler);
        p.line(mid, P(-0.25f + 0.1f * side, -1.38f), w, antler);
        p.line(P(0.0f + 0.11f * side, -1.42f), P(-0.08f + 0.1f * side, -1.62f), w, antler);
    }
}

void drawStag(PicturePainter& p) {
    p.verticalGradient({0.95f, 0.55f, 0.3f, 1}, {0.98f, 0.85f, 0.55f, 1});
    p.disc({0.72f, 0.5f}, 0.09f, {1.0f, 0.93f, 0.7f, 1});
    p.hills(0.7f, 0.06f, 1.3f, 0.4f, {0.55f, 0.33f, 0.3f, 1});
    p.hills(0.82f, 0.04f, 2.1f, 2.0f, {0.3f, 0.2f, 0.18f, 1});
    for (float x : {0.06f, 0.14f, 0.9f, 0.97f}) pine(p, x, 0.86f, 0.3f, {0.16f, 0.12f, 0.12f, 1});
    stag(p, {0.36f, 0.62f}, 0.3f, {0.12f, 0.08f, 0.07f, 1}, {0.2f, 0.14f, 0.1f, 1});
}

void drawLandscape(PicturePainter& p, bool night) {
    if (night) {
        p.verticalGradient({0.05f, 0.07f, 0.2f, 1}, {0.2f, 0.25f, 0.45f, 1});
        for (int i = 0; i < 24; ++i) {
            // The multiplications scatter the stars without a random generator, so each run paints
            // the same sky: star 1 lands at (0.37, 0.08), star 2 at (0.74, 0.16). The % 45 keeps
            // them in the upper part.
            float x = static_cast<float>((i * 37) % 100) / 100.0f, y = static_cast<float>((i * 53) % 45) / 100.0f;
            p.disc({x, y}, 0.003f, {1, 1, 1, 0.8f});
        }
        p.disc({0.78f, 0.22f}, 0.07f, {0.95f, 0.95f, 0.85f, 1});
    } else {
        p.verticalGradient({0.42f, 0.66f, 0.92f, 1}, {0.8f, 0.9f, 0.98f, 1});
        p.disc({0.2f, 0.2f}, 0.06f, {1.0f, 0.97f, 0.8f, 1});
    }
    const float dim = night ? 0.35f : 1.0f;
    auto shade = [dim](float r, float g, float b) { return Color{r * dim, g * dim, b * dim, 1}; };
    p.hills(0.5f, 0.1f, 0.8f, 1.0f, shade(0.55f, 0.62f, 0.72f));
    p.hills(0.62f, 0.07f, 1.4f, 3.0f, shade(0.36f, 0.52f, 0.3f));
    // The lake goes over the middle hills and under the next ridge, which may cover its near
    // shore.
    p.polygon({{0.3f, 0.78f}, {0.7f, 0.76f}, {0.8f, 0.84f}, {0.2f, 0.86f}}, shade(0.35f, 0.55f, 0.75f));
    p.hills(0.86f, 0.03f, 2.5f, 0.2f, shade(0.3f, 0.45f, 0.22f));
    for (int i = 0; i < 9; ++i) {
        float x = 0.04f + static_cast<float>(i) * 0.115f;
        // i * 7 % 3 cycles through 0, 1, 2, giving heights 0.22, 0.28 and 0.34.
        float h = 0.22f + 0.06f * static_cast<float>((i * 7) % 3);
        if (x > 0.3f && x < 0.7f) continue;  // leave the lake open
        pine(p, x, 0.9f, h, shade(0.12f, 0.3f, 0.15f));
    }
    if (night) stag(p, {0.5f, 0.66f}, 0.12f, {0.05f, 0.05f, 0.1f, 1}, {0.08f, 0.08f, 0.12f, 1});
}

}  // namespace

bool isCreativePicture(std::string_view name) {
    return std::find(std::begin(kCreativePictures), std::end(kCreativePictures), name) != std::end(kCreativePictures);
}

std::shared_ptr<engine::Picture> drawCreative(std::string_view name, int width, int height) {
    // Without this check the else branch below would paint the noon landscape for an unknown name.
    if (!isCreativePicture(name)) return nullptr;
    auto picture = engine::Picture::make(width, height);
    PicturePainter painter(*picture);
    if (name == "stag")
        drawStag(painter);
    else
        drawLandscape(painter, name == "moonlit");
    picture->version = 1;
    picture->releaseOnUpload = true;  // painted once; only the screen shows it
    return picture;
}

}  // namespace content
