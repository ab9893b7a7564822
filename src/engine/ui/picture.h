#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows top to bottom). The game
// makes its pictures in code; the renderer uploads each one once per version.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::uint32_t version = 0;       // bump after changing the pixels

    static std::shared_ptr<Picture> make(int w, int h) {
        auto p = std::make_shared<Picture>();
        p->width = w;
        p->height = h;
        p->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
        return p;
    }
};

}  // namespace engine
