#pragma once
// A loosely typed value: what reflection reads from fields, writes into them,
// and passes to operations called by name (buttons, delayed calls, scripts).

#include "engine/math/color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

class Object;

enum class ValueKind { None, Bool, Int, Float, Text, Vec2, Vec3, Quat, Color, Object, List };

const char* valueKindName(ValueKind kind);

struct Value {
    ValueKind kind = ValueKind::None;
    bool boolean = false;
    double number = 0.0;  // Int and Float (and Bool as 0/1)
    std::string text;
    glm::vec4 vec{0.0f};  // Vec2, Vec3, Quat (x y z w), Color (r g b a)
    Object* object = nullptr;
    std::vector<Value> list;

    static Value none() { return {}; }
    static Value fromBool(bool b);
    static Value fromInt(long long i);
    static Value fromFloat(double f);
    static Value fromText(std::string s);
    static Value fromVec2(glm::vec2 v);
    static Value fromVec3(glm::vec3 v);
    static Value fromQuat(glm::quat q);
    static Value fromColor(Color c);
    static Value fromObject(Object* o);

    // Conversions used when a value meets a parameter or field of another kind:
    // numbers and bools convert into each other, None reads as the empty value.
    bool asBool() const;
    long long asInt() const;
    double asFloat() const;
    std::string asText() const;
    glm::vec2 asVec2() const;
    glm::vec3 asVec3() const;
    glm::quat asQuat() const;
    Color asColor() const;

    // Shortest readable form: 40, 0.5, "text", "1 0.5 0 1", object names.
    std::string toString() const;
};

// Shortest text of a float that reads back to the same float ("0.5", "40", "1e-05").
std::string shortestFloat(double value);

}  // namespace engine
