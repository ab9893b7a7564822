#pragma once
// A picture in memory, rows top to bottom: RGBA, 8 bits a channel, or only
// coverage of white ink (text glyphs: a quarter of the memory, here and on
// the GPU). The game makes its pictures in code; the renderer uploads each one
// once per version.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // width * height * 4; empty in a white-ink picture
    std::vector<std::uint8_t> alpha;  // white-ink pictures only: width * height coverage
    std::uint32_t version = 0;        // bump after changing the pixels
    // Made once and never read or changed again: the renderer lets go of the
    // pixels once they are on the GPU (the size stays).
    bool releaseOnUpload = false;

    bool isWhiteInk() const { return rgba.empty() && !alpha.empty(); }
    // Whether the pixels are all there for the size (either layout).
    bool complete() const {
        auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (width <= 0 || height <= 0) return false;
        return isWhiteInk() ? alpha.size() == pixels : rgba.size() == pixels * 4;
    }

    static std::shared_ptr<Picture> make(int w, int h) {
        auto p = std::make_shared<Picture>();
        p->width = w;
        p->height = h;
        p->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
        return p;
    }
    // White ink with the given coverage (width * height values).
    static std::shared_ptr<Picture> makeWhiteInk(int w, int h, std::vector<std::uint8_t> coverage) {
        auto p = std::make_shared<Picture>();
        p->width = w;
        p->height = h;
        p->alpha = std::move(coverage);
        return p;
    }
};

}  // namespace engine
