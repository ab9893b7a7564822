#pragma once
// The one place where the scenario runner meets the modules above the core.

#include "scenario/hooks.h"

namespace app {

scenario::Hooks makeScenarioHooks();

}  // namespace app
