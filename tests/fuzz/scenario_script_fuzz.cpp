// Any text as a scenario script: parsing never crashes, and a refused
// script always says on which line.

#include "scenario/parser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scenario::Script script;
    scenario::ScriptError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!scenario::parseScript(text, script, error) && error.message.empty()) std::abort();
    return 0;
}
