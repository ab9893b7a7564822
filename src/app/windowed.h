#pragma once
// Windowed runs: the game a person plays.

#include "app/app_options.h"

namespace app {

class StartTiming;

// The process's exit code; 3 when no window could be opened (the launcher
// then falls back to the headless demo). `timing` gets the start's phases and
// logs them once the first frame is shown.
int runWindowed(const AppOptions& options, StartTiming& timing);

}  // namespace app
