/*
 * Gives each comparison operator its text spelling.
 */
#include "scenario/script.h"

namespace scenario {

const char* compareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
        case CompareOp::Near:
            return "~=";
        case CompareOp::Contains:
            return "contains";
        case CompareOp::NotContains:
            return "!contains";
    }
    // Covers a value outside the enumerators. With no default case, compilers can warn when a new
    // operator is not handled above.
    return "==";
}

}  // namespace scenario
