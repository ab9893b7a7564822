#pragma once
// The command line's autoplay choices: `--autoplay [--mission N | --campaign]
// [--repeat N] [--window]`.

#include <string>

namespace CLI {
class App;
}

namespace app {
struct AppOptions;
}

namespace autoplay {

struct AutoplayOptions {
    bool on = false;        // --autoplay: the bot plays
    bool campaign = false;  // --campaign: from a fresh save through all seventeen missions
    int repeat = 1;         // --repeat N: the campaign N times in one process (the soak)
    bool window = false;    // --window: play in a window instead of headless
    std::string pictures;   // --pictures DIR: with --window, pictures of the play into DIR
};

void addAutoplayOptions(CLI::App& cli, AutoplayOptions& options);

// Why the autoplay choices do not fit the rest of the command line; empty when they do.
std::string autoplayConflict(const app::AppOptions& options);

}  // namespace autoplay
