/*
 * Parses script literals into numbers, booleans and engine values. parseNumber() and
 * parseInteger() accept a text only when all of it is consumed, and parseNumbers() applies the
 * first of them to each piece between spaces or tabs. convertLiteral() chooses the parser by the
 * wanted kind, words the error message, and leaves `out` untouched when it fails. The comparison
 * code uses the same parsers, so both agree on what counts as a number.
 */
#include "scenario/literal.h"

#include <charconv>
#include <cmath>

namespace scenario {

bool parseNumber(std::string_view text, double& out) {
    // std::from_chars takes a leading minus but no plus, so one plus is removed first. "+5" gives
    // 5, "++5" fails on the second plus, and a lone "+" becomes empty and is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing characters: "12px" stops at the p. `out` may have been
    // written by then, so it counts only when the result is true.
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseInteger(std::string_view text, long long& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseNumbers(std::string_view text, std::vector<double>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        // Trailing blanks end here. Without this check "1 2 " would hand an empty piece to
        // parseNumber() and the whole text would fail.
        if (i >= text.size()) break;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        double value = 0;
        // One bad piece fails the whole text, yet the numbers before it stay in `out`.
        if (!parseNumber(text.substr(start, i - start), value)) return false;
        out.push_back(value);
    }
    // An empty or blank text is not a list of numbers.
    return !out.empty();
}

bool parseBool(std::string_view text, bool& out) {
    // The match is exact and case-sensitive, so "True" and "yes" are refused.
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

namespace {

std::size_t elementCount(engine::ValueKind kind) {
    switch (kind) {
        case engine::ValueKind::Vec2:
            return 2;
        case engine::ValueKind::Vec3:
            return 3;
        case engine::ValueKind::Quat:
        case engine::ValueKind::Color:
            return 4;
        default:
            return 1;
    }
}

const char* elementsWanted(engine::ValueKind kind) {
    switch (kind) {
        case engine::ValueKind::Vec2:
            return "two numbers \"x y\"";
        case engine::ValueKind::Vec3:
            return "three numbers \"x y z\"";
        case engine::ValueKind::Quat:
            return "four numbers \"x y z w\"";
        default:
            return "four numbers \"r g b a\"";
    }
}

}  // namespace

bool convertLiteral(const Token& literal, engine::ValueKind kind, engine::Value& out, std::string& error) {
    using engine::Value;
    using engine::ValueKind;
    const std::string& text = literal.text;
    auto fail = [&](const char* wanted) {
        error = "'" + literal.raw + "' is not " + wanted;
        return false;
    };
    switch (kind) {
        case ValueKind::None:
            out = Value::none();
            return true;
        case ValueKind::Bool: {
            bool b = false;
            if (!parseBool(text, b)) return fail("true or false");
            out = Value::fromBool(b);
            return true;
        }
        case ValueKind::Int: {
            long long i = 0;
            double d = 0;
            // Tried before the floating-point route so that large integers keep every digit; as a
            // double, 9007199254740993 would become 9007199254740992.
            if (parseInteger(text, i)) {
                out = Value::fromInt(i);
                return true;
            }
            // 40.0 is still a whole number; 40.5 would silently lose its half.
            if (parseNumber(text, d) && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18) {
                // The 9.0e18 limit above lies just under the long long maximum of about 9.22e18.
                // Casting a double beyond that range would be undefined behaviour. "1e3" arrives
                // here and becomes 1000.
                out = Value::fromInt(static_cast<long long>(d));
                return true;
            }
            return fail("a whole number");
        }
        case ValueKind::Float: {
            double d = 0;
            if (!parseNumber(text, d)) return fail("a number");
            out = Value::fromFloat(d);
            return true;
        }
        case ValueKind::Text:
            out = Value::fromText(text);
            return true;
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Quat:
        case ValueKind::Color: {
            std::vector<double> n;
            std::size_t count = elementCount(kind);
            // The count has to match exactly: "1 2" for a Vec3 is refused, not padded with zero.
            if (!parseNumbers(text, n) || n.size() != count) return fail(elementsWanted(kind));
            auto f = [&](std::size_t i) { return static_cast<float>(n[i]); };
            if (kind == ValueKind::Vec2) out = Value::fromVec2({f(0), f(1)});
            if (kind == ValueKind::Vec3) out = Value::fromVec3({f(0), f(1), f(2)});
            // The glm::quat constructor takes w first, while the literal is written x y z w. The
            // identity "0 0 0 1" therefore becomes quat(1, 0, 0, 0).
            if (kind == ValueKind::Quat) out = Value::fromQuat(glm::quat(f(3), f(0), f(1), f(2)));
            if (kind == ValueKind::Color) out = Value::fromColor({f(0), f(1), f(2), f(3)});
            return true;
        }
        case ValueKind::Object:
        case ValueKind::List:
            error = "internal: objects and lists are converted by the caller";
            return false;
    }
    return false;
}

}  // namespace scenario
