#pragma once
// Script text to statements. The whole script is checked before it runs, so
// a mistake on line 90 is reported before line 1 has done anything.

#include "scenario/script.h"

#include <string_view>

namespace scenario {

// False with the first mistake found (its line and a message).
bool parseScript(std::string_view source, Script& out, ScriptError& error);

}  // namespace scenario
