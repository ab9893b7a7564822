#pragma once
// Small pieces of syntax more than one command shares.

#include "scenario/script.h"
#include "scenario/token.h"

#include <string>

namespace scenario {

// int, float or string.
bool parsePrefType(const Token& token, PrefType& out, std::string& error);
// == != < <= > >= ~= contains !contains
bool parseCompareOp(const Token& token, CompareOp& out, std::string& error);

}  // namespace scenario
