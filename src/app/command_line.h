#pragma once
// The command line: parsed with CLI11 and checked as a whole, so a bad
// combination gets one clear message instead of a surprise later.

#include "app/app_options.h"

#include <optional>
#include <ostream>

namespace app {

inline constexpr int kExitUsage = 2;

struct CommandLine {
    std::optional<AppOptions> options;  // empty: stop with exitCode (after --help, or an error)
    int exitCode = 0;
};

// Help goes to `out`; a mistake to `err` as "deerhunt: message".
CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
