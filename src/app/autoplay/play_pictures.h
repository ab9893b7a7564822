#pragma once
// Pictures of the bot at play in a window (docs/autoplay/): one every few
// seconds of a hunt and one of each result screen. A system added after the
// renderer, so it reads the frame just drawn, before it is shown.

#include "engine/core/world.h"

#include <string>

namespace autoplay {

class AutoplayDirector;

class PlayPictures : public engine::System {
public:
    PlayPictures(AutoplayDirector& director, std::string folder) : director_(director), folder_(std::move(folder)) {}
    void endFrame(engine::World& world) override;

private:
    void save(engine::World& world, const std::string& name);

    AutoplayDirector& director_;
    std::string folder_;
    float nextAt_ = 0.0f;
    int taken_ = 0;
    std::size_t resultsSeen_ = 0;
};

}  // namespace autoplay
