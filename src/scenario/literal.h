#pragma once
// Reading the literal values a script writes: numbers, booleans, "x y z"
// vectors, "r g b a" colours, and turning a literal into a value of the kind
// a field or parameter wants.

#include "scenario/token.h"

#include "engine/core/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// The whole text must be the number ("40", "-0.5", "1e-4", "+3").
bool parseNumber(std::string_view text, double& out);
bool parseInteger(std::string_view text, long long& out);
// Numbers separated by spaces; false when any part is not a number.
bool parseNumbers(std::string_view text, std::vector<double>& out);
// true/false (and 1/0).
bool parseBool(std::string_view text, bool& out);

// A literal as a value of `kind`. Objects are left to the caller (they need
// the world); so is a list. False with a message when it cannot become that kind.
bool convertLiteral(const Token& literal, engine::ValueKind kind, engine::Value& out, std::string& error);

}  // namespace scenario
