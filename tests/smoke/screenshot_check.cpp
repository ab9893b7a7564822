// Reads the showcase screenshot and checks that a picture was drawn: many
// colours, sky above, green ground below, and a readable title where the
// showcase puts it (light text on its dark panel). Exit 0 when it looks right,
// 1 with the reasons otherwise.

#include "content/showcase_scene.h"
#include "engine/render/png_file.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

struct Rgb {
    float r, g, b;
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

class Shot {
public:
    explicit Shot(engine::Picture p) : p_(std::move(p)) {}
    int width() const { return p_.width; }
    int height() const { return p_.height; }
    Rgb at(int x, int y) const {
        const std::uint8_t* px =
            &p_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.width) + static_cast<std::size_t>(x)) *
                     4];
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
    }
    template <typename F>
    void each(int x0, int y0, int x1, int y1, F&& f) const {
        for (int y = std::max(y0, 0); y < std::min(y1, height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width()); ++x) f(x, y, at(x, y));
    }

private:
    engine::Picture p_;
};

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
        return 2;
    }
    engine::Picture picture = engine::readPng(argv[1]);
    if (picture.width <= 0) {
        std::printf("FAIL %s is not a PNG picture\n", argv[1]);
        return 1;
    }
    Shot shot(std::move(picture));
    const int w = shot.width(), h = shot.height();

    std::set<std::uint32_t> colours;
    shot.each(0, 0, w, h, [&](int, int, Rgb c) {
        colours.insert((static_cast<std::uint32_t>(c.r * 255) << 16) | (static_cast<std::uint32_t>(c.g * 255) << 8) |
                       static_cast<std::uint32_t>(c.b * 255));
    });
    check(colours.size() >= 500, "many colours (" + std::to_string(colours.size()) + ")");

    // The sky: the band just under the title, left and right of the middle.
    int skyPixels = 0, blueSky = 0;
    shot.each(w / 8, h / 7, w * 7 / 8, h / 5, [&](int, int, Rgb c) {
        ++skyPixels;
        blueSky += c.b > c.r + 0.08f && c.b > 0.45f;
    });
    check(blueSky > skyPixels / 2, "sky above (" + std::to_string(blueSky) + " of " + std::to_string(skyPixels) + ")");

    // The ground: the lower half, away from the on-screen controls at the sides.
    int groundPixels = 0, green = 0;
    shot.each(w / 4, h / 2, w * 3 / 4, h, [&](int, int, Rgb c) {
        ++groundPixels;
        green += c.g > c.r && c.g > c.b;
    });
    check(green > groundPixels * 2 / 3,
          "green ground below (" + std::to_string(green) + " of " + std::to_string(groundPixels) + ")");

    // The title, where the canvas lays it out for this screen size.
    float scale = std::min(w / content::kShowcaseReferenceWidth, h / content::kShowcaseReferenceHeight);
    int tw = static_cast<int>(content::kShowcaseTitleWidth * scale);
    int th = static_cast<int>(content::kShowcaseTitleHeight * scale);
    int tx = w / 2 - tw / 2, ty = static_cast<int>(content::kShowcaseTitleTop * scale);
    int inside = 0, light = 0, dark = 0, left = w, right = 0;
    float lightLuma = 0, darkLuma = 0;
    shot.each(tx + 2, ty + 2, tx + tw - 2, ty + th - 2, [&](int x, int, Rgb c) {
        ++inside;
        float l = c.luma();
        if (l > 0.7f) {
            ++light;
            lightLuma += l;
            left = std::min(left, x);
            right = std::max(right, x);
        } else if (l < 0.35f) {
            ++dark;
            darkLuma += l;
        }
    });
    check(light > inside / 30 && light < inside / 2,
          "text in the title box (" + std::to_string(light) + " light of " + std::to_string(inside) + ")");
    check(dark > inside / 2, "dark panel behind it (" + std::to_string(dark) + " of " + std::to_string(inside) + ")");
    float contrast = light && dark ? lightLuma / light - darkLuma / dark : 0.0f;
    check(contrast > 0.5f, "contrast between text and panel (" + std::to_string(contrast) + ")");
    int middle = (left + right) / 2;
    check(right > left && std::abs(middle - w / 2) < tw / 20,
          "text centred (" + std::to_string(left) + ".." + std::to_string(right) + ")");
    return failures ? 1 : 0;
}
