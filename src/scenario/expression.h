#pragma once
// Reading what an `expect` looks at from the running world.

#include "scenario/hooks.h"
#include "scenario/script.h"

#include "engine/core/world.h"

#include <string>

namespace scenario {

struct Reading {
    engine::Value value;
    std::string shown;  // how the report prints it after "got"
};

// False with a message when the expression cannot be read (unknown object,
// component or field, a hook that is not available yet...).
bool evaluate(engine::World& world, const Hooks& hooks, const Expr& expr, Reading& out, std::string& error);

}  // namespace scenario
