// scenario_sandbox: runs a scenario script against the sandbox scenes, the
// way `deerhunt --headless --script FILE` runs one against the game.

#include "sandbox_scene.h"

#include "scenario/run_script.h"

#include "engine/log/log.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Returns 0 after printing the help, 2 for a command line that does not parse, and otherwise what
// runScriptFile returns.
int main(int argc, char** argv) {
    std::string script;
    bool headless = true;
    CLI::App cli{"Runs a scenario script against the sandbox scenes.", "scenario_sandbox"};
    cli.add_flag("--headless", headless, "Accepted for the same command line as deerhunt");
    cli.add_option("--script", script, "The script")->type_name("FILE")->required();
    try {
        // CallForHelp is itself a kind of ParseError, so its handler has to come first, or asking
        // for help would end as an error with exit code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "scenario_sandbox: " << e.what() << '\n';
        return 2;
    }
    engine::log::setEchoToStderr(false);
    engine::World world;
    sandbox::registerSandboxScenes(world);
    // The hooks refer to this object, so it has to live until runScriptFile returns.
    sandbox::SandboxGame game;
    return scenario::runScriptFile(world, sandbox::sandboxHooks(game), script, std::cout, std::cerr);
}
