/*
 * Turns a whole script into statements, at most one per line. parseScript splits the source at
 * newlines, tokenizes each line, looks its first token up in kCommands and hands the rest to that
 * row's parse function. Each parse function checks the token count before it indexes, fills a
 * command of its own type, and assigns it to the shared Command only once everything is accepted.
 * The first failure ends the parse and is reported with its line. References are checked for form
 * alone, since no world is at hand here.
 */
#include "scenario/parser.h"

#include "scenario/literal.h"
#include "scenario/parse_expect.h"
#include "scenario/parse_support.h"

#include <charconv>
#include <cmath>
#include <span>

namespace scenario {

namespace {

using Args = std::span<const Token>;
using ParseFn = bool (*)(Args, Command&, std::string&);

// The name is both what a script writes and the prefix of the command's error messages; parse
// receives the tokens that follow it.
struct Syntax {
    const char* name;
    const char* usage;
    ParseFn parse;
};

// Declared ahead because usage() needs it, while the table it searches needs the parse functions,
// which in turn call usage().
const Syntax* findSyntax(std::string_view name);

// command must be the name of a row in kCommands, as the lookup result is used without a null
// check. The result is always false, so a caller can return it directly.
bool usage(const char* command, std::string& error) {
    error = std::string("wrong arguments; usage: ") + findSyntax(command)->usage;
    return false;
}

// The finite test turns away infinities and NaN, so callers can use plain range tests such as `s <
// 0`, which NaN would slip through.
bool number(const Token& t, const char* what, double& out, std::string& error) {
    if (parseNumber(t.text, out) && std::isfinite(out)) return true;
    error = std::string(what) + " '" + t.raw + "' is not a number";
    return false;
}

// xyz must hold at least three tokens. out is set only after all three have parsed, so a bad Z
// does not leave a half-written vector.
bool vector3(Args xyz, glm::vec3& out, std::string& error) {
    double v[3];
    for (int i = 0; i < 3; ++i)
        if (!number(xyz[static_cast<std::size_t>(i)], "coordinate", v[i], error)) return false;
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
}

// ---- setup and time ---------------------------------------------------------

bool parseSeed(Args a, Command& out, std::string& error) {
    if (a.size() != 1) return usage("seed", error);
    SeedCommand c;
    const std::string& t = a[0].text;
    // from_chars skips no spaces, takes no leading `+` and stops at the first character it cannot
    // use. Comparing end with the end of the text is what refuses `12x`, which would otherwise
    // read as 12; a number too large for the seed comes back as an error in ec.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), c.seed);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        error = "seed '" + a[0].raw + "' is not a whole number 0 or more";
        return false;
    }
    out = c;
    return true;
}

bool parsePrefs(Args a, Command& out, std::string& error) {
    if (a.size() != 1 || !a[0].isBare("clear")) return usage("prefs", error);
    out = PrefsClearCommand{};
    return true;
}

bool parsePref(Args a, Command& out, std::string& error) {
    if (a.size() != 3) return usage("pref", error);
    PrefWriteCommand c;
    if (!parsePrefType(a[0], c.type, error)) return false;
    c.key = a[1].text;
    // The literal is converted to the kind the preference is declared with, so `pref int KEY abc`
    // fails while the script is parsed and not when it runs.
    engine::ValueKind kind = c.type == PrefType::Int     ? engine::ValueKind::Int
                             : c.type == PrefType::Float ? engine::ValueKind::Float
                                                         : engine::ValueKind::Text;
    if (!convertLiteral(a[2], kind, c.value, error)) return false;
    // The bounds are those of a signed 32-bit int: 2147483647 passes and 2147483648 is refused.
    if (c.type == PrefType::Int && (c.value.number < -2147483648.0 || c.value.number > 2147483647.0)) {
        error = "'" + a[2].raw + "' does not fit an int preference";
        return false;
    }
    out = std::move(c);
    return true;
}

bool parseLoad(Args a, Command& out, std::string& error) {
    if (a.size() != 1 && a.size() != 3) return usage("load", error);
    LoadCommand c;
    long long index = 0;
    // Quoting decides between index and name: `load 3` asks for index 3, `load "3"` for a scene
    // named 3. Unquoted text that is not a whole number is taken as a name.
    if (!a[0].anyQuoted() && parseInteger(a[0].text, index)) {
        // Checked while still a long long, so the cast to int below cannot change the number.
        if (index < 0 || index > 1000000) {
            error = "scene index " + a[0].raw + " is out of range";
            return false;
        }
        c.index = static_cast<int>(index);
    } else {
        c.name = a[0].text;
    }
    if (a.size() == 3) {
        long long mission = 0;
        if (!a[1].isBare("mission")) return usage("load", error);
        if (!parseInteger(a[2].text, mission) || mission < -1000000 || mission > 1000000) {
            error = "mission '" + a[2].raw + "' is not a whole number";
            return false;
        }
        c.mission = static_cast<int>(mission);
    }
    out = std::move(c);
    return true;
}

bool parseDt(Args a, Command& out, std::string& error) {
    if (a.size() != 1) return usage("dt", error);
    double s = 0;
    if (!number(a[0], "frame time", s, error)) return false;
    // Below this a `wait` would run millions of frames (or, with a frame time
    // lost in float rounding, never end).
    constexpr double kShortestFrame = 1e-4;
    // Tested on the double, before narrowing. As a float 0.0001 is about 0.0000999999997, so the
    // same test after the cast would refuse `dt 0.0001`, the shortest time allowed.
    if (!(s >= kShortestFrame)) {
        error = "frame time must be at least 0.0001 seconds, got " + a[0].raw;
        return false;
    }
    out = DtCommand{static_cast<float>(s)};
    return true;
}

bool parseFrames(Args a, Command& out, std::string& error) {
    if (a.size() != 1) return usage("frames", error);
    long long n = 0;
    if (!parseInteger(a[0].text, n) || n < 0) {
        error = "frame count '" + a[0].raw + "' is not a whole number 0 or more";
        return false;
    }
    out = FramesCommand{n};
    return true;
}

bool parseWait(Args a, Command& out, std::string& error) {
    if (a.size() != 1) return usage("wait", error);
    double s = 0;
    if (!number(a[0], "wait", s, error)) return false;
    if (s < 0) {
        error = "wait must be 0 seconds or more, got " + a[0].raw;
        return false;
    }
    out = WaitCommand{s};
    return true;
}

// ---- input --------------------------------------------------------------------

template <ControlCommand::Action action>
bool parseControl(Args a, Command& out, std::string& error) {
    // Indexed by the action's numeric value, so the order must follow ControlCommand::Action. The
    // action is a template argument because a table row holds a plain function pointer, which
    // cannot carry extra data.
    static constexpr const char* names[] = {"hold", "release", "press", "key"};
    if (a.size() != 1 || a[0].text.empty()) return usage(names[static_cast<int>(action)], error);
    out = ControlCommand{action, a[0].text};
    return true;
}

bool parseAxis(Args a, Command& out, std::string& error) {
    if (a.size() != 2 || a[0].text.empty()) return usage("axis", error);
    double v = 0;
    if (!number(a[1], "axis value", v, error)) return false;
    out = AxisCommand{a[0].text, static_cast<float>(v)};
    return true;
}

// One body serves three commands, with the action fixed at compile time. Slide takes two tokens,
// OBJECT and VALUE; the other two take the object alone.
template <WidgetCommand::Action action>
bool parseWidget(Args a, Command& out, std::string& error) {
    // Must keep the order of WidgetCommand::Action, whose value is the index.
    static constexpr const char* names[] = {"click", "slide", "toggle"};
    const char* name = names[static_cast<int>(action)];
    std::size_t wanted = action == WidgetCommand::Action::Slide ? 2 : 1;
    if (a.size() != wanted) return usage(name, error);
    WidgetCommand c;
    c.action = action;
    if (!parseObjectRef(a[0], c.target, error)) return false;
    if (action == WidgetCommand::Action::Slide) {
        double v = 0;
        if (!number(a[1], "slider value", v, error)) return false;
        c.value = static_cast<float>(v);
    }
    out = std::move(c);
    return true;
}

// ---- direct access ------------------------------------------------------------

bool parseCall(Args a, Command& out, std::string& error) {
    if (a.empty()) return usage("call", error);
    CallCommand c;
    if (!parseMethodRef(a[0], c.method, error)) return false;
    // The arguments stay tokens: the kind each one must become depends on the method's parameters,
    // known only once the component is found in a world.
    c.arguments.assign(a.begin() + 1, a.end());
    out = std::move(c);
    return true;
}

bool parseSet(Args a, Command& out, std::string& error) {
    // The two forms differ in length: `OBJECT active true` is three tokens, `COMPONENT.FIELD
    // VALUE` is two.
    if (a.size() == 3 && a[1].isBare("active")) {
        SetActiveCommand c;
        if (!parseObjectRef(a[0], c.object, error)) return false;
        // parseBool also accepts 1 and 0, so these are ruled out by their text to leave just the
        // two words.
        if (!parseBool(a[2].text, c.active) || a[2].text == "1" || a[2].text == "0") {
            error = "set ... active takes true or false, got '" + a[2].raw + "'";
            return false;
        }
        out = std::move(c);
        return true;
    }
    if (a.size() != 2) return usage("set", error);
    SetFieldCommand c;
    if (!parseFieldRef(a[0], c.field, error)) return false;
    // Kept as a token until the field is found and its kind is known.
    c.value = a[1];
    out = std::move(c);
    return true;
}

bool parseSpawn(Args a, Command& out, std::string& error) {
    if (a.size() != 4 || a[0].text.empty()) return usage("spawn", error);
    SpawnCommand c;
    c.name = a[0].text;
    if (!vector3(a.subspan(1, 3), c.position, error)) return false;
    out = std::move(c);
    return true;
}

bool parseMove(Args a, Command& out, std::string& error) {
    // Four tokens are OBJECT X Y Z, and `from OTHER` makes six; five would be a `from` without its
    // object.
    if (a.size() != 4 && a.size() != 6) return usage("move", error);
    MoveCommand c;
    if (!parseObjectRef(a[0], c.object, error)) return false;
    if (!vector3(a.subspan(1, 3), c.position, error)) return false;
    if (a.size() == 6) {
        if (!a[4].isBare("from")) return usage("move", error);
        ObjectRef from;
        if (!parseObjectRef(a[5], from, error)) return false;
        c.from = std::move(from);
    }
    out = std::move(c);
    return true;
}

bool parseAim(Args a, Command& out, std::string& error) {
    if (a.size() != 1) return usage("aim", error);
    AimCommand c;
    if (!parseObjectRef(a[0], c.target, error)) return false;
    out = std::move(c);
    return true;
}

// Stands after the parse functions because it takes their addresses. The names passed to usage(),
// including those in the arrays of parseControl and parseWidget, must each match a row here.
const Syntax kCommands[] = {
    {"seed", "seed N", parseSeed},
    {"prefs", "prefs clear", parsePrefs},
    {"pref", "pref int|float|string KEY VALUE", parsePref},
    {"load", "load INDEX|NAME [mission N]", parseLoad},
    {"dt", "dt SECONDS", parseDt},
    {"frames", "frames N", parseFrames},
    {"wait", "wait SECONDS", parseWait},
    {"hold", "hold CONTROL", parseControl<ControlCommand::Action::Hold>},
    {"release", "release CONTROL", parseControl<ControlCommand::Action::Release>},
    {"press", "press CONTROL", parseControl<ControlCommand::Action::Press>},
    {"key", "key NAME", parseControl<ControlCommand::Action::Key>},
    {"axis", "axis NAME VALUE", parseAxis},
    {"click", "click OBJECT", parseWidget<WidgetCommand::Action::Click>},
    {"slide", "slide OBJECT VALUE", parseWidget<WidgetCommand::Action::Slide>},
    {"toggle", "toggle OBJECT", parseWidget<WidgetCommand::Action::Toggle>},
    {"call", "call COMPONENT.METHOD [ARGS...]", parseCall},
    {"set", "set COMPONENT.FIELD[INDEX] VALUE or set OBJECT active true|false", parseSet},
    {"spawn", "spawn NAME X Y Z", parseSpawn},
    {"move", "move OBJECT X Y Z [from OTHER]", parseMove},
    {"aim", "aim OBJECT", parseAim},
    {"expect", kExpectUsage, parseExpect},
};

const Syntax* findSyntax(std::string_view name) {
    for (const auto& s : kCommands)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

// out is emptied first and filled as lines are accepted. After a failure it still holds the
// statements before the bad line, so use it only when the result is true.
bool parseScript(std::string_view source, Script& out, ScriptError& error) {
    out = {};
    std::vector<Token> tokens;
    int line = 0;
    std::size_t pos = 0;
    // `<=` lets the text after the last newline count as a line, even when empty. For "a\n" the
    // passes start at 0 and 2, and then pos is 3 and the loop ends.
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so reported numbers match the script as an
        // editor shows it.
        ++line;
        std::string message;
        if (!tokenizeLine(text, tokens, message)) {
            error = {line, message};
            return false;
        }
        if (tokens.empty()) continue;
        // A first word with quotes in it is never a command, whatever it spells.
        const Syntax* syntax = tokens[0].anyQuoted() ? nullptr : findSyntax(tokens[0].text);
        if (!syntax) {
            error = {line, "unknown command '" + tokens[0].raw + "'"};
            return false;
        }
        Statement statement;
        statement.line = line;
        // The span looks into tokens, which the next line reuses, so a parse function must copy
        // whatever it keeps.
        if (!syntax->parse(Args(tokens).subspan(1), statement.command, message)) {
            error = {line, std::string(syntax->name) + ": " + message};
            return false;
        }
        out.statements.push_back(std::move(statement));
    }
    return true;
}

}  // namespace scenario
