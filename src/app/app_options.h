#pragma once
// What the command line asks the program to do.

#include "app/autoplay/autoplay_options.h"

#include <cstdint>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;   // --headless (--script implies it)
    std::string script;      // --script FILE: run a scenario script, report, exit
    std::uint64_t seed = 1;  // --seed N
    std::string prefsPath;   // --prefs PATH; empty: in memory headless, the default file windowed
    int frames = -1;         // --frames N: run N frames, then quit; -1: no limit (headless: the demo length)
    int mission = 0;         // --mission N, 1 to 17; 0: the game's own choice
    bool play = false;       // --play: with --mission, start in play (the briefing's Play pressed)
    std::string screenshot;  // --screenshot FILE: windowed, save the last frame
    bool showcase = false;   // --showcase: start in the showcase scene instead of the main menu
    std::string ads;         // --ads local|none|failing; empty: windowed "local", headless "none"
    std::string stage;       // --stage shells|dusk: a staged moment of the level for docs/ pictures
    autoplay::AutoplayOptions autoplay;  // --autoplay, --campaign, --repeat, --window
    std::string bakeNavigation;          // --bake-navigation DIR: bake every mission's navigation mesh, exit
};

}  // namespace app
