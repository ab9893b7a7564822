/*
 * Turns the command line into one run and its exit code, stopping early when parsing gives no
 * options or the game data has a problem.
 */
#include "app/command_line.h"
#include "app/headless.h"
#include "app/start_timing.h"
#include "app/windowed.h"
#include "content/level/level_ground.h"
#include "content/scenes.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Made first, so that parsing and the data check fall into the first marked phase.
    app::StartTiming timing;
    try {
        app::CommandLine line = app::parseCommandLine(argc, argv, std::cout, std::cerr);
        if (!line.options) return line.exitCode;
        const app::AppOptions& options = *line.options;
        if (const std::string problem = content::checkGameData(); !problem.empty()) {
            std::cerr << "deerhunt: " << problem << std::endl;
            return app::kExitUsage;
        }
        timing.mark("command line and data");
        // Tested before the mode, so a bake wins over both kinds of run.
        if (!options.bakeNavigation.empty()) return content::bakeNavigation(options.bakeNavigation) ? 0 : 1;
        return options.headless ? app::runHeadless(options) : app::runWindowed(options, timing);
    } catch (const std::exception& e) {
        // Nothing in the game throws; this is the last guard against a library that does.
        std::cerr << "deerhunt: " << e.what() << std::endl;
        return 1;
    }
}
