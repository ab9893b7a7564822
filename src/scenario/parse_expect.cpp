/*
 * Turns the tokens after `expect` into an ExpectCommand. parseExpect first learns from the keyword
 * table how many tokens the expression takes, and demands that many plus an operator and a value
 * before the expression is read. parseExpr then builds the matching kind of expression, taking a
 * head that is no keyword as a field reference. The expected value stays a token; it is tested
 * here only when the operator compares numbers.
 */
#include "scenario/parse_expect.h"

#include "scenario/literal.h"
#include "scenario/parse_support.h"

#include <string_view>
#include <utility>
#include <vector>

namespace scenario {

namespace {

struct ExprSyntax {
    std::string_view keyword;
    const char* usage;
    // The keyword itself counts: `pref int KEY` is 3, so with OP and VALUE the command has 5
    // tokens.
    std::size_t tokens;  // the expression's own tokens
};

const ExprSyntax kExprSyntax[] = {
    {"active", "expect active OBJECT OP VALUE", 2},   {"exists", "expect exists OBJECT OP VALUE", 2},
    {"count", "expect count OBJECT OP VALUE", 2},     {"shown", "expect shown OBJECT OP VALUE", 2},
    {"text", "expect text OBJECT OP VALUE", 2},       {"value", "expect value OBJECT OP VALUE", 2},
    {"color", "expect color OBJECT OP VALUE", 2},     {"pref", "expect pref int|float|string KEY OP VALUE", 3},
    {"timescale", "expect timescale OP VALUE", 1},    {"scene", "expect scene OP VALUE", 1},
    {"mission", "expect mission OP VALUE", 1},        {"log", "expect log OP VALUE", 1},
    {"anim", "expect anim OBJECT PARAM OP VALUE", 3}, {"played", "expect played CLIP OP VALUE", 2},
};

// e must hold the token count kExprSyntax gives for its head, since e[1] and e[2] are read without
// a check. A keyword handled here therefore needs a row there too. out is assigned only on
// success.
bool parseExpr(std::span<const Token> e, Expr& out, std::string& error) {
    const Token& head = e[0];
    static const std::pair<std::string_view, ObjectExpr::What> objectQueries[] = {
        {"active", ObjectExpr::What::Active}, {"exists", ObjectExpr::What::Exists}, {"count", ObjectExpr::What::Count},
        {"shown", ObjectExpr::What::Shown},   {"text", ObjectExpr::What::Text},     {"value", ObjectExpr::What::Value},
        {"color", ObjectExpr::What::Color},
    };
    for (const auto& [keyword, what] : objectQueries)
        if (head.isBare(keyword)) {
            ObjectExpr x;
            x.what = what;
            if (!parseObjectRef(e[1], x.object, error)) return false;
            out = std::move(x);
            return true;
        }
    static const std::pair<std::string_view, WorldExpr::What> worldQueries[] = {
        {"timescale", WorldExpr::What::TimeScale},
        {"scene", WorldExpr::What::Scene},
        {"mission", WorldExpr::What::Mission},
        {"log", WorldExpr::What::Log},
    };
    for (const auto& [keyword, what] : worldQueries)
        if (head.isBare(keyword)) {
            out = WorldExpr{what};
            return true;
        }
    if (head.isBare("pref")) {
        PrefExpr x;
        if (!parsePrefType(e[1], x.type, error)) return false;
        x.key = e[2].text;
        out = std::move(x);
        return true;
    }
    if (head.isBare("anim")) {
        AnimExpr x;
        if (!parseObjectRef(e[1], x.object, error)) return false;
        x.parameter = e[2].text;
        out = std::move(x);
        return true;
    }
    if (head.isBare("played")) {
        PlayedExpr x;
        // An unquoted dot makes this a field reference; a clip name that contains a dot has to be
        // quoted.
        if (e[1].findUnquoted('.') != std::string::npos) {
            FieldRef f;
            if (!parseFieldRef(e[1], f, error)) return false;
            x.field = std::move(f);
        } else {
            x.clipName = e[1].text;
        }
        out = std::move(x);
        return true;
    }
    // No keyword matched, so the one token must be a field. A misspelt keyword ends up here as
    // well, which is why the error goes on to list the keywords.
    FieldExpr x;
    if (!parseFieldRef(head, x.field, error)) {
        error +=
            "; expect takes a field or one of active, exists, count, shown, text, value, color, pref, "
            "timescale, scene, mission, log, anim, played";
        return false;
    }
    out = std::move(x);
    return true;
}

}  // namespace

bool parseExpect(std::span<const Token> a, Command& out, std::string& error) {
    // These defaults serve the plain field form: one expression token, so three in all.
    std::size_t exprTokens = 1;
    const char* exprUsage = kExpectUsage;
    auto usage = [&] {
        error = std::string("wrong arguments; usage: ") + exprUsage;
        return false;
    };
    if (a.empty()) return usage();
    for (const auto& s : kExprSyntax)
        if (a[0].isBare(s.keyword)) {
            exprTokens = s.tokens;
            exprUsage = s.usage;
        }
    // `count tag:Enemy == 3` has four tokens, 2 for the expression plus 2. This test is what makes
    // the indexing below and in parseExpr valid.
    if (a.size() != exprTokens + 2) return usage();
    ExpectCommand c;
    if (!parseExpr(a.first(exprTokens), c.expr, error)) return false;
    for (std::size_t i = 0; i < exprTokens; ++i) c.exprText += (i ? " " : "") + a[i].raw;
    if (!parseCompareOp(a[exprTokens], c.op, error)) return false;
    c.expected = a[exprTokens + 1];
    // Orderings need a number; ~= also takes "x y z" and "r g b a".
    std::vector<double> numbers;
    bool ordering = c.op == CompareOp::Less || c.op == CompareOp::LessEqual || c.op == CompareOp::Greater ||
                    c.op == CompareOp::GreaterEqual;
    // A list of numbers has no order, so `< "1 2 3"` is refused for giving three numbers instead
    // of one.
    if (ordering && !(parseNumbers(c.expected.text, numbers) && numbers.size() == 1)) {
        error = std::string(compareOpText(c.op)) + " compares numbers; '" + c.expected.raw + "' is not a number";
        return false;
    }
    if (c.op == CompareOp::Near && !parseNumbers(c.expected.text, numbers)) {
        error = "~= compares numbers; '" + c.expected.raw + "' is not a number or a list of numbers";
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace scenario
