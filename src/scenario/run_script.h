#pragma once
// A whole scenario run: read the script, check all of it, run it against the
// world, print the report. This is what `--headless --script FILE` does.
//
// The runner loads nothing by itself: until the script's first `load` the
// world holds whatever the caller built (usually nothing).

#include "scenario/hooks.h"

#include "engine/core/world.h"

#include <ostream>
#include <string>
#include <string_view>

namespace scenario {

// Exit code: 0 every expect passed, 1 some failed, 2 the script is wrong
// (reported as "FILE:LINE: message" on `err`, after what passed so far).
int runScriptFile(engine::World& world, const Hooks& hooks, const std::string& path, std::ostream& out,
                  std::ostream& err);
// The same for a script already in memory; `file` names it in the report.
int runScriptText(engine::World& world, const Hooks& hooks, std::string_view source, const std::string& file,
                  std::ostream& out, std::ostream& err);

}  // namespace scenario
