#pragma once
// Finding what a reference names in the running world, and reading and
// writing described fields through it. Names and tags resolve to the first
// active match, else the first inactive one; so does a bare component type.

#include "scenario/reference.h"
#include "scenario/token.h"

#include "engine/core/world.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace scenario {

// True when the reference could be looked up; `out` is then null when
// nothing matches, and `error` says what is missing. False for a reference
// that cannot work (a field that holds no object, an unknown field...).
bool findObject(engine::World& world, const ObjectRef& ref, engine::SceneObject*& out, std::string& error);
// The same, with nothing found as an error.
bool requireObject(engine::World& world, const ObjectRef& ref, engine::SceneObject*& out, std::string& error);
bool requireComponent(engine::World& world, const ComponentRef& ref, engine::Component*& out, std::string& error);

// How many active objects a name, path or tag matches (a field: 1 when its object is active).
bool countObjects(engine::World& world, const ObjectRef& ref, int& out, std::string& error);

struct FieldTarget {
    engine::Component* component = nullptr;
    const engine::FieldInfo* info = nullptr;
    std::optional<std::size_t> index;
    std::string text;  // as written
};
bool requireField(engine::World& world, const FieldRef& ref, FieldTarget& out, std::string& error);
bool readField(const FieldTarget& field, engine::Value& out, std::string& error);
bool writeField(engine::World& world, const FieldTarget& field, const Token& literal, std::string& error);

// Calls a described operation with the script's arguments converted to its
// parameters; missing trailing arguments take empty values.
bool callMethod(engine::World& world, const MethodRef& ref, std::span<const Token> arguments, std::string& error);

// A literal as a value of `kind`, where an object is written as an object
// reference, OBJECT:TYPE for a component, or none.
bool literalValue(engine::World& world, const Token& literal, engine::ValueKind kind, engine::Value& out,
                  std::string& error);

}  // namespace scenario
