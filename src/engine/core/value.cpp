/*
 * Builds, converts and prints a loosely typed value. A maker sets kind and the members that kind
 * uses, leaving the rest at their defaults. Readers then turn the value into whatever the caller
 * needs, giving a plain default instead of an error when nothing fits. Printing runs through
 * toString, which calls itself for list entries and hands fractional numbers to shortestFloat;
 * asText builds on it.
 */
#include "engine/core/value.h"

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

const char* valueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::Text:
            return "text";
        case ValueKind::Vec2:
            return "vector2";
        case ValueKind::Vec3:
            return "vector3";
        case ValueKind::Quat:
            return "quaternion";
        case ValueKind::Color:
            return "colour";
        case ValueKind::Object:
            return "object";
        case ValueKind::List:
            return "list";
    }
    // Reached only when kind holds a number outside the enum, since each enumerator returns above.
    return "none";
}

Value Value::fromBool(bool b) {
    Value v;
    v.kind = ValueKind::Bool;
    v.boolean = b;
    // Mirrors the flag for code that reads number directly; asInt and asFloat look at boolean
    // instead.
    v.number = b ? 1.0 : 0.0;
    return v;
}
Value Value::fromInt(long long i) {
    Value v;
    v.kind = ValueKind::Int;
    // Int and Float share one member, so the readers handle both in one branch. Whole numbers are
    // exact up to 2^53 in magnitude.
    v.number = static_cast<double>(i);
    return v;
}
Value Value::fromFloat(double f) {
    Value v;
    v.kind = ValueKind::Float;
    v.number = f;
    return v;
}
Value Value::fromText(std::string s) {
    Value v;
    v.kind = ValueKind::Text;
    v.text = std::move(s);
    return v;
}
Value Value::fromVec2(glm::vec2 x) {
    Value v;
    v.kind = ValueKind::Vec2;
    // Unused parts are zero, so a Vec2 of (1, 2) read through asVec3 gives (1, 2, 0).
    v.vec = {x.x, x.y, 0, 0};
    return v;
}
Value Value::fromVec3(glm::vec3 x) {
    Value v;
    v.kind = ValueKind::Vec3;
    v.vec = {x.x, x.y, x.z, 0};
    return v;
}
Value Value::fromQuat(glm::quat q) {
    Value v;
    v.kind = ValueKind::Quat;
    // Stored x y z w, while the glm constructor used in asQuat takes w first; the two orders must
    // stay matched.
    v.vec = {q.x, q.y, q.z, q.w};
    return v;
}
Value Value::fromColor(Color c) {
    Value v;
    v.kind = ValueKind::Color;
    v.vec = {c.r, c.g, c.b, c.a};
    return v;
}
Value Value::fromObject(Object* o) {
    Value v;
    v.kind = ValueKind::Object;
    // Borrowed pointer: a Value neither owns the object nor learns of its destruction.
    v.object = o;
    return v;
}

bool Value::asBool() const {
    switch (kind) {
        case ValueKind::Bool:
            return boolean;
        case ValueKind::Int:
        case ValueKind::Float:
            return number != 0.0;
        case ValueKind::Text:
            // Exact match only: "True", "yes" and "2" all read as false.
            return text == "true" || text == "1";
        case ValueKind::Object:
            return object != nullptr;
        default:
            return false;
    }
}

long long Value::asInt() const {
    switch (kind) {
        case ValueKind::Bool:
            return boolean ? 1 : 0;
        case ValueKind::Int:
        case ValueKind::Float: {
            // Data files and scripts may hold anything; a cast out of range is undefined.
            if (std::isnan(number)) return 0;
            // Just below 2^63 (about 9.22e18), so the clamped number fits a long long. The cast
            // then drops the fraction: 2.9 gives 2 and -2.9 gives -2.
            constexpr double kLimit = 9.2e18;
            return static_cast<long long>(std::clamp(number, -kLimit, kLimit));
        }
        case ValueKind::Text: {
            // from_chars leaves this 0 when no number can be read or it overflows, and stops at
            // the first character that does not fit: "12abc" gives 12, "3.7" gives 3, "abc" gives
            // 0.
            long long out = 0;
            std::from_chars(text.data(), text.data() + text.size(), out);
            return out;
        }
        default:
            return 0;
    }
}

double Value::asFloat() const {
    switch (kind) {
        case ValueKind::Bool:
            return boolean ? 1.0 : 0.0;
        case ValueKind::Int:
        case ValueKind::Float:
            return number;
        case ValueKind::Text: {
            double out = 0;
            std::from_chars(text.data(), text.data() + text.size(), out);
            return out;
        }
        default:
            return 0.0;
    }
}

std::string Value::asText() const {
    if (kind == ValueKind::Text) return text;
    // Differs from toString on purpose of meaning: None is empty text here but the word "none"
    // there.
    if (kind == ValueKind::None) return {};
    return toString();
}

glm::vec2 Value::asVec2() const {
    // No check of kind: a kind that does not use vec leaves it zero, so the result is (0, 0).
    return {vec.x, vec.y};
}
glm::vec3 Value::asVec3() const {
    return {vec.x, vec.y, vec.z};
}
glm::quat Value::asQuat() const {
    // Any other kind gives the identity rotation, not a zero quaternion.
    if (kind != ValueKind::Quat) return glm::quat(1, 0, 0, 0);
    return glm::quat(vec.w, vec.x, vec.y, vec.z);
}
Color Value::asColor() const {
    if (kind != ValueKind::Color) return Color::white();
    return {vec.x, vec.y, vec.z, vec.w};
}

std::string shortestFloat(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0.0) return "0";  // folds -0
    // Ample for the shortest form of a double, so the error code of to_chars is not looked at.
    char buffer[64];
    auto as_float = static_cast<float>(value);
    std::to_chars_result r;
    // A value that came from a float is printed as one. 0.1f widened to double is
    // 0.10000000149011612, yet prints as "0.1"; a double that no float can hold keeps all the
    // digits it needs.
    if (static_cast<double>(as_float) == value) {
        r = std::to_chars(buffer, buffer + sizeof buffer, as_float);
    } else {
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    return std::string(buffer, r.ptr);
}

std::string Value::toString() const {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return boolean ? "true" : "false";
        case ValueKind::Int:
            return fmt::format("{}", static_cast<long long>(number));
        case ValueKind::Float:
            return shortestFloat(number);
        case ValueKind::Text:
            return text;
        case ValueKind::Vec2:
            return shortestFloat(vec.x) + " " + shortestFloat(vec.y);
        case ValueKind::Vec3:
            return shortestFloat(vec.x) + " " + shortestFloat(vec.y) + " " + shortestFloat(vec.z);
        case ValueKind::Quat:
        case ValueKind::Color:
            return shortestFloat(vec.x) + " " + shortestFloat(vec.y) + " " + shortestFloat(vec.z) + " " +
                   shortestFloat(vec.w);
        case ValueKind::Object:
            return object ? object->displayName() : "none";
        case ValueKind::List: {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Separator before each entry but the first: 1 and 2 give "[1, 2]", an empty list
                // gives "[]". Text entries appear without quotes.
                if (i) out += ", ";
                out += list[i].toString();
            }
            return out + "]";
        }
    }
    return {};
}

}  // namespace engine
