// The sniper's scope picture: ink coverage only (tinted dark by its overlay),
// opaque frame, clear glass, and the reticle's lines crossing off the centre.

#include "game/weapons/sniper_scope.h"

#include "engine/ui/picture.h"

#include <gtest/gtest.h>

namespace {

// Renders the picture once at 640 by 360 and samples single pixels from its row-by-row alpha
// buffer, then checks the ink colour and the release flag.
TEST(ScopePicture, IsDarkInkWithAClearCircleAndAReticle) {
    const int w = 640, h = 360;
    auto picture = game::SniperScope::scopePicture(w, h);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isWhiteInk());
    ASSERT_TRUE(picture->complete());
    auto at = [&](int x, int y) { return picture->alpha[static_cast<std::size_t>(y * w + x)]; };
    const int cx = w / 2, cy = h / 2;
    const float radius = 0.46f * h;
    struct Case {
        const char* where;
        int x, y;
        int coverage;
    };
    // The radius is 0.46 * 360 = 165.6, so cx + 200 lies outside the circle. The line is sampled
    // 49 pixels below the centre and the post 132 below, two pixels sideways to land on its
    // thickness.
    for (Case c : {Case{"corner, in the frame", 2, 2, 255}, Case{"beside the circle", cx + 200, cy, 255},
                   Case{"centre of the reticle", cx, cy, 0}, Case{"clear glass", cx + 40, cy + 40, 0},
                   Case{"reticle line", cx, cy + static_cast<int>(radius * 0.3f), 220},
                   Case{"thick post", cx + 2, cy + static_cast<int>(radius * 0.8f), 230}}) {
        EXPECT_EQ(at(c.x, c.y), c.coverage) << c.where;
    }
    engine::Color ink = game::SniperScope::scopeInk();
    EXPECT_LT(ink.r + ink.g + ink.b, 0.1f);
    EXPECT_EQ(ink.a, 1.0f);
    EXPECT_TRUE(picture->releaseOnUpload);
}

}  // namespace
