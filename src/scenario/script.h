#pragma once
// A parsed script: one statement per command line, checked for syntax before
// anything runs. What a name refers to is only known once the scene exists,
// so references stay unresolved here.

#include "scenario/reference.h"
#include "scenario/token.h"

#include "engine/core/value.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scenario {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains, NotContains };
const char* compareOpText(CompareOp op);

enum class PrefType { Int, Float, Text };

// ---- expressions of `expect` ------------------------------------------------

struct FieldExpr {
    FieldRef field;
};
struct ObjectExpr {
    enum class What { Active, Exists, Count, Shown, Text, Value, Color };
    What what = What::Active;
    ObjectRef object;
};
struct PrefExpr {
    PrefType type = PrefType::Int;
    std::string key;
};
struct WorldExpr {
    enum class What { TimeScale, Scene, Mission, Log };
    What what = What::TimeScale;
};
struct AnimExpr {
    ObjectRef object;
    std::string parameter;
};
struct PlayedExpr {
    std::optional<FieldRef> field;  // a field holding the clip, else the clip's name
    std::string clipName;
};
using Expr = std::variant<FieldExpr, ObjectExpr, PrefExpr, WorldExpr, AnimExpr, PlayedExpr>;

// ---- commands ---------------------------------------------------------------

struct SeedCommand {
    std::uint64_t seed = 0;
};
struct PrefsClearCommand {};
struct PrefWriteCommand {
    PrefType type = PrefType::Int;
    std::string key;
    engine::Value value;
};
struct LoadCommand {
    std::optional<int> index;  // else by name
    std::string name;
    std::optional<int> mission;
};
struct DtCommand {
    float seconds = 1.0f / 60.0f;
};
struct FramesCommand {
    long long count = 0;
};
struct WaitCommand {
    double seconds = 0;
};
struct ControlCommand {
    enum class Action { Hold, Release, Press, Key };
    Action action = Action::Hold;
    std::string name;
};
struct AxisCommand {
    std::string name;
    float value = 0;
};
struct WidgetCommand {
    enum class Action { Click, Slide, Toggle };
    Action action = Action::Click;
    ObjectRef target;
    float value = 0;  // slide
};
struct CallCommand {
    MethodRef method;
    std::vector<Token> arguments;
};
struct SetFieldCommand {
    FieldRef field;
    Token value;
};
struct SetActiveCommand {
    ObjectRef object;
    bool active = true;
};
struct SpawnCommand {
    std::string name;
    glm::vec3 position{0.0f};
};
struct MoveCommand {
    ObjectRef object;
    glm::vec3 position{0.0f};
    std::optional<ObjectRef> from;
};
struct AimCommand {
    ObjectRef target;
};
struct ExpectCommand {
    Expr expr;
    std::string exprText;  // as written, for the report
    CompareOp op = CompareOp::Equal;
    Token expected;
};

using Command = std::variant<SeedCommand, PrefsClearCommand, PrefWriteCommand, LoadCommand, DtCommand, FramesCommand,
                             WaitCommand, ControlCommand, AxisCommand, WidgetCommand, CallCommand, SetFieldCommand,
                             SetActiveCommand, SpawnCommand, MoveCommand, AimCommand, ExpectCommand>;

struct Statement {
    int line = 0;
    Command command;
};

struct Script {
    std::vector<Statement> statements;
};

// What is wrong with a script, and where (line 0: the file as a whole).
struct ScriptError {
    int line = 0;
    std::string message;
};

}  // namespace scenario
