#pragma once
// The ad network mode the run was started with (--ads local|none|failing).
// Without one, windowed runs serve house ads and headless runs none, so no
// card ever interrupts a test that did not ask for one.

#include "engine/core/world.h"

#include <string>
#include <string_view>

namespace game {

class AdLaunchMode : public engine::System {
public:
    std::string mode;  // empty: the run's default
};

inline void setAdLaunchMode(engine::World& world, std::string_view mode) {
    auto* launch = world.findSystem<AdLaunchMode>();
    if (!launch) launch = &world.addSystem<AdLaunchMode>();
    launch->mode = std::string(mode);
}

// `dataMode` is the data file's choice for windowed runs.
inline std::string adModeForRun(engine::World& world, const std::string& dataMode) {
    if (auto* launch = world.findSystem<AdLaunchMode>(); launch && !launch->mode.empty()) return launch->mode;
    return world.headless() ? "none" : dataMode;
}

}  // namespace game
