#pragma once
// Staged walks through the menus and screens for the pictures in docs/
// (deerhunt --stage menu-<shot>): each drives the real operations the
// buttons call, holds, and ends the run, so the window's last frame is the
// picture. Shots: main, loadout, missions, store, loading, briefing, play,
// pause, failure, completion, home.

#include <string_view>

namespace engine {
class World;
}

namespace content {

bool isMenuStage(std::string_view stage);
// False for a shot that does not exist.
bool addMenuStage(engine::World& world, std::string_view stage);

}  // namespace content
