#pragma once
// A widget's binding: an operation of a scene component, called by name
// through the reflection table. Buttons pass their constant argument;
// sliders and toggles pass their new value.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

#include <string>
#include <string_view>

namespace engine {

struct UiCall {
    Ref<Component> target;
    std::string operation;
    Value argument;  // int, float or text; none calls without one

    bool empty() const { return operation.empty(); }
    // `widget` names the caller in the warning when the target or operation is gone.
    void invoke(const Value& value, std::string_view widget) const;
    void invoke(std::string_view widget) const { invoke(argument, widget); }
};

}  // namespace engine
