#pragma once
// Windowed runs: the game a person plays.

#include "app/app_options.h"

namespace app {

// The process's exit code; 3 when no window could be opened (the launcher
// then falls back to the headless demo).
int runWindowed(const AppOptions& options);

}  // namespace app
