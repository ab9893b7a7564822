#pragma once
// The bot's two ways to run: headless to the end with a report (and, with
// --repeat, the soak's memory and frame figures), or inside the windowed
// game's own loop.

#include <iosfwd>

namespace app {
struct AppOptions;
}
namespace engine {
class World;
}

namespace autoplay {

// Plays, reports one line per mission and `N passed, N failed`; 0 only when
// every mission played was won (and, for a campaign, all seventeen were).
int runAutoplayHeadless(const app::AppOptions& options);

// Puts the bot into a windowed world that has just booted; it quits the game when done.
void attachAutoplay(engine::World& world, const app::AppOptions& options, std::ostream& out);

}  // namespace autoplay
