#pragma once
// What a component type tells about itself: its name, its public fields and
// its operations. One table serves delayed calls, named messages, button
// bindings, data files and the scenario runner.

#include "engine/core/value.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;

using RemapFn = std::function<Object*(Object*)>;

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;  // of the element, for list fields
    bool isList = false;
    std::function<Value(const Component&)> get;
    // False when the value cannot become this field's type.
    std::function<bool(Component&, const Value&)> set;
    // List fields only.
    std::function<std::size_t(const Component&)> size;
    std::function<Value(const Component&, std::size_t)> getAt;
    std::function<bool(Component&, std::size_t, const Value&)> setAt;
    // Reference fields only: point every reference through the mapping (copies).
    std::function<void(Component&, const RemapFn&)> remap;
};

struct MethodInfo {
    std::string name;
    std::vector<ValueKind> params;
    // Missing trailing arguments take empty values (0, false, "", none).
    std::function<Value(Component&, std::span<const Value>)> invoke;
};

struct TypeInfo {
    std::string name;
    unsigned hooks = 0;  // HookBits of the hooks the type overrides
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Copy of a component for instantiate; empty for types that cannot be copied.
    std::function<std::unique_ptr<Component>(const Component&)> clone;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    const MethodInfo* method(std::string_view methodName) const {
        for (const auto& m : methods)
            if (m.name == methodName) return &m;
        return nullptr;
    }
};

}  // namespace engine
