// Reads start-view screenshots of neighbouring missions, each with the pixel
// where the game says a deer stands in view, and checks that each picture
// shows sky (smooth) above and ground (textured) below, something that is not
// ground where the deer should be, and that each picture differs clearly
// from the one before (another setting). Exit 0 when all hold, 1 otherwise.
//
// usage: mission_shot_check SHOT.png X Y [SHOT.png X Y]...   (X Y from the top-left; -1 -1: no deer in view)

#include "engine/render/png_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The colour apart from its brightness: green grass and brown leaves differ
// here even when equally dark.
Rgb chroma(Rgb c) {
    float sum = std::max(c.r + c.g + c.b, 1e-4f);
    return {c.r / sum, c.g / sum, c.b / sum};
}

float distance(Rgb a, Rgb b) {
    return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3.0f;
}

struct Shot {
    engine::Picture p;
    Rgb at(int x, int y) const {
        x = std::clamp(x, 0, p.width - 1);
        y = std::clamp(y, 0, p.height - 1);
        const std::uint8_t* px =
            &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) *
                    4];
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
    }
    // Mean difference between horizontal neighbours in a box: how busy it is.
    float busyness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1 - 1; ++x, ++n) sum += distance(at(x, y), at(x + 1, y));
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    Rgb mean(int x0, int y0, int x1, int y1) const {
        Rgb m;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                Rgb c = at(x, y);
                m.r += c.r;
                m.g += c.g;
                m.b += c.b;
            }
        if (n) m = {m.r / n, m.g / n, m.b / n};
        return m;
    }
};

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: mission_shot_check SHOT.png X Y [SHOT.png X Y]...\n");
        return 2;
    }
    std::vector<Shot> shots;
    for (int i = 1; i < argc; i += 3) {
        Shot s{engine::readPng(argv[i])};
        std::string name = argv[i];
        if (s.p.width <= 0) {
            check(false, name + " is a PNG picture");
            continue;
        }
        const int w = s.p.width, h = s.p.height;
        // Away from the interface (the corners, the top row of numbers) and the
        // weapon (lower right): the sky is the smoothest of four boxes of the
        // band under the numbers (a near tree may cover some of them), the
        // ground the lower left of the middle.
        int left = w / 4, right = w * 3 / 4;
        float sky = 1.0f;
        Rgb skyColour;
        for (int i = 0; i < 4; ++i) {
            int x0 = left + (right - left) * i / 4, x1 = left + (right - left) * (i + 1) / 4;
            float b = s.busyness(x0, h / 5, x1, h * 3 / 10);
            if (b < sky) {
                sky = b;
                skyColour = s.mean(x0, h / 5, x1, h * 3 / 10);
            }
        }
        float ground = s.busyness(w / 5, h * 3 / 4, w * 11 / 20, h * 9 / 10);
        check(sky < 0.004f, name + ": smooth sky above (" + num(sky) + ")");
        check(ground > 0.0004f && ground > sky * 2.5f, name + ": textured ground below (" + num(ground) + ")");
        float apart = distance(skyColour, s.mean(w / 5, h * 3 / 4, w * 11 / 20, h * 9 / 10));
        check(apart > 0.03f, name + ": the sky and the ground are not alike (" + num(apart) + ")");
        int x = std::atoi(argv[i + 1]), y = std::atoi(argv[i + 2]);
        if (x >= 0 && y >= 0) {
            // The deer stands out from the ground it stands on: a box round the
            // given pixel (it has walked on for half a second since) holds colours
            // far from the ground's just below.
            std::vector<Rgb> box;
            for (int dy = -20; dy <= 12; ++dy)
                for (int dx = -32; dx <= 32; ++dx) box.push_back(s.at(x + dx, y + dy));
            Rgb ring = s.mean(x - 40, y + 16, x + 40, y + 30);
            int standOut = 0;
            for (Rgb c : box) standOut += distance(c, ring) > 0.1f;
            check(standOut >= 12, name + ": a deer at " + std::to_string(x) + " " + std::to_string(y) + " (" +
                                      std::to_string(standOut) + " pixels stand out)");
        }
        shots.push_back(std::move(s));
    }
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const Shot &a = shots[i - 1], &b = shots[i];
        if (a.p.width != b.p.width || a.p.height != b.p.height) {
            check(false, "neighbouring pictures have the same size");
            continue;
        }
        double sum = 0;
        int n = 0;
        for (int y = 0; y < a.p.height; y += 8)
            for (int x = 0; x < a.p.width; x += 8, ++n) sum += distance(a.at(x, y), b.at(x, y));
        const int w = a.p.width, h = a.p.height;
        // Over the whole picture, and the ground's (also its hue) and the sky's own colours.
        float differs = static_cast<float>(sum / std::max(n, 1));
        differs = std::max(differs, distance(a.mean(w / 4, h * 3 / 4, w * 3 / 4, h * 19 / 20),
                                             b.mean(w / 4, h * 3 / 4, w * 3 / 4, h * 19 / 20)));
        differs = std::max(differs, distance(chroma(a.mean(w / 4, h * 3 / 4, w * 3 / 4, h * 19 / 20)),
                                             chroma(b.mean(w / 4, h * 3 / 4, w * 3 / 4, h * 19 / 20))));
        differs = std::max(differs, distance(a.mean(w / 4, h / 5, w * 3 / 4, h * 3 / 10),
                                             b.mean(w / 4, h / 5, w * 3 / 4, h * 3 / 10)));
        check(differs > 0.06f, "picture " + std::to_string(i + 1) + " differs from picture " + std::to_string(i) +
                                   " (" + num(differs) + ")");
    }
    return failures ? 1 : 0;
}
