#pragma once
// `expect` comparisons. Numbers compare as numbers whatever their field's
// type (an int `== 40` and a float `== 40` both hold); `==` on floats is
// exact at the field's own precision, `~=` allows 1e-4 per element, and
// vectors and colours compare element by element. Texts compare as texts;
// `contains` looks inside the value's text.

#include "scenario/script.h"
#include "scenario/token.h"

#include "engine/core/value.h"

#include <string>

namespace scenario {

inline constexpr double kNearTolerance = 1e-4;

// False with a message when `expected` cannot be compared with a value of
// the actual's kind (the script is wrong); otherwise `passed` tells.
bool compareValues(const engine::Value& actual, CompareOp op, const Token& expected, bool& passed, std::string& error);

// The actual value as the report shows it: texts quoted, numbers shortest.
std::string describeValue(const engine::Value& value);

}  // namespace scenario
