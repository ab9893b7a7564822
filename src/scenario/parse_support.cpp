/*
 * Turns one token into a preference type or a comparison operator for the command parsers that
 * share them. Both functions compare the token with fixed words, write the result only on a match,
 * and otherwise list the accepted words in the error.
 */
#include "scenario/parse_support.h"

#include <string_view>
#include <utility>

namespace scenario {

bool parsePrefType(const Token& t, PrefType& out, std::string& error) {
    if (t.isBare("int"))
        out = PrefType::Int;
    else if (t.isBare("float"))
        out = PrefType::Float;
    else if (t.isBare("string"))
        out = PrefType::Text;
    else {
        error = "'" + t.raw + "' is not a preference type (int, float or string)";
        return false;
    }
    return true;
}

bool parseCompareOp(const Token& t, CompareOp& out, std::string& error) {
    static const std::pair<std::string_view, CompareOp> ops[] = {
        {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual},       {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},         {">=", CompareOp::GreaterEqual},
        {"~=", CompareOp::Near},      {"contains", CompareOp::Contains}, {"!contains", CompareOp::NotContains},
    };
    for (const auto& [text, op] : ops)
        if (t.isBare(text)) {
            out = op;
            return true;
        }
    // The operators are spelled out by hand here, so a new row in the table must be added to this
    // text too.
    error = "unknown comparison '" + t.raw + "' (== != < <= > >= ~= contains !contains)";
    return false;
}

}  // namespace scenario
