/*
 * Declares the bot's command line flags and checks them against the rest of the options. The two
 * steps are separate because the conflicts depend on several options together, so
 * autoplayConflict() must run after parsing. It returns the message for the first conflict found,
 * or an empty string.
 */
#include "app/autoplay/autoplay_options.h"

#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace autoplay {

void addAutoplayOptions(CLI::App& cli, AutoplayOptions& o) {
    cli.add_flag("--autoplay", o.on, "The bot plays a mission (--mission N) or the campaign (--campaign), headless");
    cli.add_flag("--campaign", o.campaign,
                 "With --autoplay: from a fresh save, every mission in turn through the menu");
    // Values outside 1 to 1000 are refused while parsing, so the round loop runs at least once.
    cli.add_option("--repeat", o.repeat, "With --campaign: play it N times in one process (memory and frame times)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000));
    cli.add_flag("--window", o.window, "With --autoplay: play in a window (needs a display)");
    cli.add_option("--pictures", o.pictures, "With --autoplay --window: save pictures of the play into DIR")
        ->type_name("DIR");
}

std::string autoplayConflict(const app::AppOptions& options) {
    const AutoplayOptions& o = options.autoplay;
    // An option counts as given when it differs from its default, so --repeat 1 without --autoplay
    // passes.
    if (!o.on) {
        if (o.campaign || o.window || o.repeat != 1 || !o.pictures.empty())
            return "--campaign, --repeat, --window and --pictures need --autoplay";
        return {};
    }
    if (!options.script.empty()) return "--autoplay cannot be combined with --script";
    if (!o.pictures.empty() && !o.window) return "--pictures needs --window";
    if (o.window && options.headless) return "--window cannot be combined with --headless";
    // Mission 0 stands for none given. Together with the next check, this leaves exactly one of
    // the two choices.
    if (o.campaign && options.mission != 0) return "--autoplay takes either --mission N or --campaign, not both";
    if (!o.campaign && options.mission == 0) return "--autoplay needs --mission N or --campaign";
    if (o.repeat != 1 && !o.campaign) return "--repeat needs --campaign";
    // The bot always plays on a fresh save of its own: it never touches a player's file.
    if (!options.prefsPath.empty()) return "--prefs cannot be combined with --autoplay: the bot plays on a fresh save";
    if (o.window && !options.screenshot.empty()) return "--screenshot cannot be combined with --autoplay";
    // The default is -1, so even --frames 0 is refused here. In a window a frame limit is allowed.
    if (!o.window && options.frames >= 0) return "--frames cannot be combined with --autoplay: it plays to the end";
    return {};
}

}  // namespace autoplay
