#pragma once
// How a script names scene things, parsed from one token:
//   OBJECT     "FPS Player" | Canvas/MainPanel | tag:TAG | COMPONENT.FIELD (a field holding an object)
//   COMPONENT  TYPE | OBJECT:TYPE
//   FIELD      COMPONENT.NAME | COMPONENT.NAME[INDEX]
//   METHOD     COMPONENT.NAME
// Only unquoted `:`, `.` and `[` split, so quoted names may contain them.

#include "scenario/token.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace scenario {

struct FieldRef;

struct ObjectRef {
    enum class Kind { Name, Tag, Field };
    Kind kind = Kind::Name;
    std::string name;                       // Name: a name or path; Tag: the tag
    std::shared_ptr<const FieldRef> field;  // Field
    std::string text;                       // as written
};

struct ComponentRef {
    std::optional<ObjectRef> object;  // none: the first component of the type, active objects first
    std::string type;
    std::string text;
};

struct FieldRef {
    ComponentRef component;
    std::string field;
    std::optional<std::size_t> index;
    std::string text;
};

struct MethodRef {
    ComponentRef component;
    std::string method;
    std::string text;
};

// Each returns false with a message naming what is wrong with the token.
bool parseObjectRef(const Token& token, ObjectRef& out, std::string& error);
bool parseComponentRef(const Token& token, ComponentRef& out, std::string& error);
bool parseFieldRef(const Token& token, FieldRef& out, std::string& error);
bool parseMethodRef(const Token& token, MethodRef& out, std::string& error);

}  // namespace scenario
