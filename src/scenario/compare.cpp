/*
 * Decides whether a value read from the world satisfies a comparison with a literal from the
 * script. compareValues() first settles the substring operators, then equality of non-numeric
 * values as text, and treats what remains as lists of doubles compared element by element. Its
 * result and `passed` mean different things: false says the comparison makes no sense and `error`
 * explains why, while a comparison that simply does not hold returns true with `passed` false.
 */
#include "scenario/compare.h"

#include "scenario/literal.h"

#include <cmath>
#include <vector>

namespace scenario {

namespace {

using engine::Value;
using engine::ValueKind;

// The value's numbers, or nothing for kinds that have none.
bool numbersOf(const Value& v, std::vector<double>& out) {
    out.clear();
    switch (v.kind) {
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::Float:
            out.push_back(v.number);
            return true;
        case ValueKind::Vec2:
            out = {v.vec.x, v.vec.y};
            return true;
        case ValueKind::Vec3:
            out = {v.vec.x, v.vec.y, v.vec.z};
            return true;
        case ValueKind::Quat:
        case ValueKind::Color:
            out = {v.vec.x, v.vec.y, v.vec.z, v.vec.w};
            return true;
        case ValueKind::Text:
            // A text may hold any count of numbers, so callers have to check the size before they
            // index.
            return parseNumbers(v.text, out);
        default:
            return false;
    }
}

// A float field holds a float: the literal means the float nearest to it.
bool exactlyEqual(double actual, double expected) {
    // An actual that survives the trip through float is compared at float precision. A float field
    // set to 0.1 widens to about 0.100000001, which differs from the double 0.1, but narrowing the
    // literal makes them match. A number such as 16777217 does not survive the trip and is
    // compared as a double.
    if (static_cast<double>(static_cast<float>(actual)) == actual)
        return static_cast<float>(expected) == static_cast<float>(actual);
    return expected == actual;
}

bool ordered(CompareOp op, double a, double e) {
    switch (op) {
        case CompareOp::Less:
            return a < e;
        case CompareOp::LessEqual:
            return a <= e;
        case CompareOp::Greater:
            return a > e;
        case CompareOp::GreaterEqual:
            return a >= e;
        default:
            return false;
    }
}

bool isOrdering(CompareOp op) {
    return op == CompareOp::Less || op == CompareOp::LessEqual || op == CompareOp::Greater ||
           op == CompareOp::GreaterEqual;
}

const char* numbersWanted(std::size_t count) {
    switch (count) {
        case 1:
            return "a number";
        case 2:
            return "two numbers \"x y\"";
        case 3:
            return "three numbers \"x y z\"";
        default:
            return "four numbers";
    }
}

}  // namespace

bool compareValues(const Value& actual, CompareOp op, const Token& expected, bool& passed, std::string& error) {
    passed = false;
    if (op == CompareOp::Contains || op == CompareOp::NotContains) {
        // Works on every kind through asText(), so these two operators do not end in an error. An
        // empty expected text is found in any value.
        bool found = actual.asText().find(expected.text) != std::string::npos;
        passed = (op == CompareOp::Contains) == found;
        return true;
    }

    const bool numeric = actual.kind == ValueKind::Bool || actual.kind == ValueKind::Int ||
                         actual.kind == ValueKind::Float || actual.kind == ValueKind::Vec2 ||
                         actual.kind == ValueKind::Vec3 || actual.kind == ValueKind::Quat ||
                         actual.kind == ValueKind::Color;

    // Texts, objects and empty values are equal when their texts are.
    if (!numeric && (op == CompareOp::Equal || op == CompareOp::NotEqual)) {
        // Only `==` and `!=` are settled here. A text under `~=` goes on to the numeric path,
        // where the text "12.00001" is near 12.
        bool same = actual.kind == ValueKind::Text ? actual.text == expected.text : actual.toString() == expected.text;
        passed = (op == CompareOp::Equal) == same;
        return true;
    }
    if (!numeric && actual.kind != ValueKind::Text) {
        const char* what = actual.kind == ValueKind::Object ? " is an object" : " is no number";
        error = std::string(compareOpText(op)) + " compares numbers, and " + describeValue(actual) + what;
        return false;
    }

    std::vector<double> want;
    bool wantOk = parseNumbers(expected.text, want);
    // Lets a bool be compared with the words true and false. "1" and "0" have already parsed as
    // numbers and need no conversion.
    if (actual.kind == ValueKind::Bool && !wantOk) {
        bool b = false;
        if (parseBool(expected.text, b)) {
            want = {b ? 1.0 : 0.0};
            wantOk = true;
        }
    }
    std::vector<double> have;
    if (!numbersOf(actual, have)) {
        // A text that is no number fails a numeric comparison; the script is fine.
        return true;
    }
    // Vectors, quaternions and colours have no single order, so asking for one is an error in the
    // script.
    if (numeric && isOrdering(op) && have.size() != 1) {
        error = std::string(compareOpText(op)) + " compares single numbers, and " + describeValue(actual) + " has " +
                std::to_string(have.size());
        return false;
    }
    // A numeric field's element count is fixed by its kind, so a literal of another shape could
    // not match at any time and is reported as a script error.
    if (numeric && (!wantOk || want.size() != have.size())) {
        error = "'" + expected.raw + "' is not " +
                (actual.kind == ValueKind::Bool ? std::string("true or false") : numbersWanted(have.size())) +
                " to compare with " + describeValue(actual);
        return false;
    }
    // Only texts can still mismatch here. Their content may change while the game runs, so this
    // counts as a failed comparison and not as an error.
    if (!wantOk || want.size() != have.size()) return true;

    if (isOrdering(op)) {
        passed = ordered(op, have[0], want[0]);
        return true;
    }
    bool same = true;
    for (std::size_t i = 0; i < have.size(); ++i) {
        // The tolerance holds for each element by itself, not for the distance between vectors:
        // 0.30005 is near 0.3, 0.3002 is not.
        bool elementSame =
            op == CompareOp::Near ? std::fabs(have[i] - want[i]) <= kNearTolerance : exactlyEqual(have[i], want[i]);
        same = same && elementSame;
    }
    // One differing element is enough for `!=`: "1 2 3" against "1 2 4" leaves `same` false, so it
    // passes.
    passed = op == CompareOp::NotEqual ? !same : same;
    return true;
}

std::string describeValue(const Value& value) {
    if (value.kind == ValueKind::Text) return "\"" + value.text + "\"";
    return value.toString();
}

}  // namespace scenario
