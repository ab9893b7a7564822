/*
 * Resolves an operation by its name in the target's type info on each call; a missing target or
 * operation ends in a logged warning.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/type_info.h"
#include "engine/log/log.h"

#include <span>

namespace engine {

void UiCall::invoke(const Value& value, std::string_view widget) const {
    if (empty()) return;
    Component* c = target.get();
    if (!c) {
        log::warning("'{}' calls {} on a target that no longer exists", widget, operation);
        return;
    }
    const MethodInfo* method = c->typeInfo().method(operation);
    if (!method) {
        log::warning("'{}' calls {}, which {} does not have", widget, operation, c->typeInfo().name);
        return;
    }
    // Kind None means no argument: the method gets an empty span.
    if (value.kind == ValueKind::None) {
        method->invoke(*c, {});
    } else {
        method->invoke(*c, std::span<const Value>(&value, 1));
    }
}

}  // namespace engine
