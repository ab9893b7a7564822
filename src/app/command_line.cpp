/*
 * Turns argv into AppOptions, or into an exit code with a message. CLI11 checks each option by
 * itself, then conflict() checks how they fit together. The order matters: --script switches
 * headless on before conflict() runs, and autoplay does so after it. Options are handed back only
 * when every check has passed; otherwise the caller finds them empty and stops with exitCode.
 */
#include "app/command_line.h"

#include "app/autoplay/autoplay_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>

namespace app {

namespace {

// The upper end of --mission. prepareWorld in boot.cpp spells out the same 17 in its error text,
// so the two must change together.
constexpr int kMissions = 17;

// CLI11's own number checks either let "-1" wrap round or print ranges up to 1e308.
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        // Only the form is checked here and the value is dropped; CLI11 converts the text for the
        // option's own type.
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes no minus sign for an unsigned type, so "-1" fails at once. "12x" stops
        // early and is caught by the end test, and a number beyond 64 bits sets ec.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return "must be a whole number 0 or more, got '" + text + "'";
        return {};
    },
    "N>=0");

// Combinations CLI11 cannot express; empty when the options fit together.
std::string conflict(const AppOptions& o) {
    // A count of 0 or more means --frames was given, since the validator lets no negative number
    // through.
    if (!o.script.empty() && o.frames >= 0)
        return "--frames cannot be combined with --script: the script runs its own frames";
    if (!o.script.empty() && o.showcase)
        return "--showcase cannot be combined with --script: the script loads its own scenes";
    if (std::string why = autoplay::autoplayConflict(o); !why.empty()) return why;
    // 0 stands for no mission; the range check starts at 1, so it cannot be typed.
    if (o.play && o.mission == 0) return "--play needs --mission N";
    // The message names --script as well because a script has already set headless by now.
    if (o.headless && !o.screenshot.empty()) return "--screenshot needs the window; drop --headless and --script";
    return {};
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    AppOptions o;
    CLI::App cli{"Deerhunt: a first-person deer-hunting game.", "deerhunt"};
    cli.add_flag("--headless", o.headless, "No window and no sound device; a fixed 1/60 s frame");
    cli.add_option("--script", o.script, "Run a scenario script and report each expect (implies --headless)")
        ->type_name("FILE");
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers")->type_name("N")->check(kWholeNumber);
    cli.add_option("--prefs", o.prefsPath, "Preference file (saved progress and settings) to use")->type_name("PATH");
    cli.add_option("--frames", o.frames, "Run N frames, then quit")->type_name("N")->check(kWholeNumber);
    cli.add_option("--mission", o.mission, "Select mission N before the first scene loads")
        ->type_name("N")
        ->check(CLI::Range(1, kMissions));
    cli.add_flag("--play", o.play, "With --mission: start already in play, as if the briefing's Play was pressed");
    cli.add_option("--screenshot", o.screenshot, "Save the last frame as an image (windowed)")->type_name("FILE");
    cli.add_flag("--showcase", o.showcase, "Start in the showcase scene instead of the main menu");
    cli.add_option("--ads", o.ads, "Ad network mode: local (house ads), none (no ad loads) or failing")
        ->type_name("MODE")
        ->check(CLI::IsMember({"local", "none", "failing"}));
    // bootWorld in boot.cpp sorts these names by kind, so a new name needs a branch there that
    // accepts it, or it falls through to the mechanics stages.
    cli.add_option("--stage", o.stage, "Play a staged moment of the level and end there (shells, dusk, hunt)")
        ->type_name("NAME")
        ->check(CLI::IsMember(
            {"shells",          "dusk",         "hunt",          "menu-main", "menu-loadout", "menu-missions",
             "menu-store",      "menu-loading", "menu-briefing", "menu-play", "menu-pause",   "menu-failure",
             "menu-completion", "menu-home",    "weapon0",       "weapon1",   "weapon2",      "weapon3",
             "weapon4",         "weapon5",      "weapon6",       "flash"}));
    cli.add_option("--bake-navigation", o.bakeNavigation, "Bake every mission's navigation mesh into DIR, then quit")
        ->type_name("DIR");

    autoplay::addAutoplayOptions(cli, o.autoplay);

    cli.footer(
        "A script's exit code: 0 when every expect passed, 1 when one failed, 2 when the script is wrong.\n"
        "A bad command line exits with 2.");

    CommandLine result;
    try {
        // The options were bound by reference, so parsing writes straight into `o`, which must
        // outlive these calls.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        err << "deerhunt: " << e.what() << "\nRun 'deerhunt --help' to see the options.\n";
        result.exitCode = kExitUsage;
        return result;
    }
    // An empty name would otherwise look just like no --script at all, and the game would start
    // normally.
    if (cli.count("--script") > 0 && o.script.empty()) {
        err << "deerhunt: --script needs a file name\n";
        result.exitCode = kExitUsage;
        return result;
    }
    if (!o.script.empty()) o.headless = true;
    if (std::string why = conflict(o); !why.empty()) {
        err << "deerhunt: " << why << '\n';
        result.exitCode = kExitUsage;
        return result;
    }
    // Set only after conflict(), which therefore sees headless just as the user or --script set
    // it.
    if (o.autoplay.on && !o.autoplay.window) o.headless = true;
    result.options = std::move(o);
    return result;
}

}  // namespace app
