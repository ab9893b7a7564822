#pragma once
// Headless runs: a scenario script, or the autoplay demo.

#include "app/app_options.h"

namespace app {

// With --script: the script's exit code (0, 1 or 2). Otherwise the demo:
// --frames N frames (600 when not given) at 1/60 s, then a one-line summary.
int runHeadless(const AppOptions& options);

}  // namespace app
