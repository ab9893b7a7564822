#pragma once
// The `expect` command: an expression, a comparison and the value to compare with.

#include "scenario/script.h"
#include "scenario/token.h"

#include <span>
#include <string>

namespace scenario {

inline constexpr const char* kExpectUsage = "expect EXPR OP VALUE";

// The tokens after `expect`.
bool parseExpect(std::span<const Token> args, Command& out, std::string& error);

}  // namespace scenario
