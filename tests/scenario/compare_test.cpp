/*
 * Checks how the expected text of a script is compared with a live engine value. Each table row
 * goes through compare, which wraps the text in a token, calls compareValues and folds the two
 * results into one outcome. The type of the actual value picks the rule: numbers by value, vectors
 * and colours element by element, texts as written unless the operator asks for numbers. A literal
 * that cannot be read the way the comparison needs is a script error, kept apart from a comparison
 * that is simply false.
 */
#include "scenario/compare.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

using engine::Value;
using scenario::CompareOp;

namespace {

// Builds a token without the tokenizer, with one quoted flag per character, all false. The text is
// moved last because the size and the raw copy are taken from it first.
scenario::Token literal(std::string text) {
    scenario::Token t;
    t.quoted.assign(text.size(), false);
    t.raw = text;
    t.text = std::move(text);
    return t;
}

// Fail means the comparison was made and did not hold. ScriptError means it could not be made at
// all.
enum class Outcome { Pass, Fail, ScriptError };

// The return value is looked at first, because the passed flag answers the comparison only when
// compareValues returns true.
Outcome compare(const Value& actual, CompareOp op, const std::string& expected) {
    bool passed = false;
    std::string error;
    if (!scenario::compareValues(actual, op, literal(expected), passed, error)) return Outcome::ScriptError;
    return passed ? Outcome::Pass : Outcome::Fail;
}

}  // namespace

TEST(Compare, NumbersCompareAsNumbersWhateverTheFieldType) {
    struct Case {
        Value actual;
        CompareOp op;
        const char* expected;
        Outcome outcome;
    };
    using O = Outcome;
    using C = CompareOp;
    // As a double, 0.1f is about 0.1000000015, so a plain double comparison with 0.1 would fail.
    // Rounding the literal to float makes them equal, while 0.1000001 rounds to a different float
    // and still differs. The near rows bracket the tolerance: a gap of 0.00009 passes and one of
    // 0.0002 does not. Contains works on the decimal text, so 1234 contains 23.
    const Case cases[] = {
        {Value::fromInt(40), C::Equal, "40", O::Pass},
        {Value::fromInt(40), C::Equal, "40.0", O::Pass},
        {Value::fromFloat(40.0f), C::Equal, "40", O::Pass},
        {Value::fromInt(40), C::Equal, "40.5", O::Fail},
        // A float field holds the float nearest to what the script wrote.
        {Value::fromFloat(0.1f), C::Equal, "0.1", O::Pass},
        {Value::fromFloat(0.1), C::Equal, "0.1", O::Pass},
        {Value::fromFloat(0.1f), C::Equal, "0.1000001", O::Fail},
        {Value::fromFloat(0.1f), C::NotEqual, "0.1000001", O::Pass},
        {Value::fromFloat(0.30001f), C::Near, "0.3", O::Pass},
        {Value::fromFloat(0.3002f), C::Near, "0.3", O::Fail},
        {Value::fromInt(40), C::Near, "40.00009", O::Pass},
        {Value::fromInt(3), C::Less, "4", O::Pass},
        {Value::fromInt(3), C::LessEqual, "3", O::Pass},
        {Value::fromInt(3), C::Greater, "3", O::Fail},
        {Value::fromFloat(-0.5), C::GreaterEqual, "-1", O::Pass},
        {Value::fromInt(1234), C::Contains, "23", O::Pass},
        {Value::fromInt(40), C::Equal, "lots", O::ScriptError},
        {Value::fromBool(true), C::Equal, "true", O::Pass},
        {Value::fromBool(true), C::Equal, "1", O::Pass},
        {Value::fromBool(false), C::Equal, "true", O::Fail},
        {Value::fromBool(true), C::Equal, "yes", O::ScriptError},
    };
    // The message spells out the row as a script would write it, which identifies the failing case
    // without an index.
    for (const auto& c : cases)
        EXPECT_EQ(compare(c.actual, c.op, c.expected), c.outcome)
            << c.actual.toString() << " " << scenario::compareOpText(c.op) << " " << c.expected;
}

TEST(Compare, VectorsAndColoursCompareElementByElement) {
    struct Case {
        Value actual;
        CompareOp op;
        const char* expected;
        Outcome outcome;
    };
    using O = Outcome;
    using C = CompareOp;
    const Value orange = Value::fromColor({1.0f, 0.5f, 0.0f, 1.0f});
    // Equal needs every element to match, while one differing element, here the alpha, is enough
    // for NotEqual. The near tolerance applies to each element separately. A wrong number of
    // elements is a script error, and so is an ordering, since a colour has none.
    const Case cases[] = {
        {orange, C::Equal, "1 0.5 0 1", O::Pass},
        {orange, C::Equal, "1 0.50001 0 1", O::Fail},
        {orange, C::Near, "1 0.50001 0 1", O::Pass},
        {orange, C::Near, "1 0.5002 0 1", O::Fail},
        {orange, C::NotEqual, "1 0.5 0 0", O::Pass},
        {orange, C::Equal, "1 0.5 0", O::ScriptError},
        {orange, C::Less, "1", O::ScriptError},
        {Value::fromVec3({1, 2, 3}), C::Near, "1 2 3.00001", O::Pass},
        {Value::fromVec3({1, 2, 3}), C::Near, "1 2", O::ScriptError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare(c.actual, c.op, c.expected), c.outcome)
            << c.actual.toString() << " " << scenario::compareOpText(c.op) << " " << c.expected;
}

TEST(Compare, TextsCompareAsTextsAndAsNumbersOnlyWhenAskedTo) {
    struct Case {
        Value actual;
        CompareOp op;
        const char* expected;
        Outcome outcome;
    };
    using O = Outcome;
    using C = CompareOp;
    // Needed only to own a real object for the object rows.
    engine::World world;
    auto& title = world.createObject("Title");
    // As text, 40.0 and 40 differ, although an int field of 40 equals both. Near and the orderings
    // turn both sides into numbers. If the field's text is no number the result is Fail, whereas
    // an unreadable literal is a ScriptError. A null object matches the word none.
    const Case cases[] = {
        {Value::fromText("210"), C::Equal, "210", O::Pass},
        {Value::fromText("40.0"), C::Equal, "40", O::Fail},
        {Value::fromText(""), C::Equal, "", O::Pass},
        {Value::fromText("210"), C::Near, "210.00001", O::Pass},
        {Value::fromText("210"), C::Greater, "200", O::Pass},
        {Value::fromText("abc"), C::Greater, "1", O::Fail},  // the value is wrong, not the script
        {Value::fromText("Deer ahead"), C::Contains, "ahead", O::Pass},
        {Value::fromText("Deer ahead"), C::NotContains, "Stag", O::Pass},
        {Value::fromText("Deer ahead"), C::NotContains, "Deer", O::Fail},
        {Value::fromObject(&title), C::Equal, "Title", O::Pass},
        {Value::fromObject(nullptr), C::Equal, "none", O::Pass},
        {Value::fromObject(&title), C::Less, "1", O::ScriptError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare(c.actual, c.op, c.expected), c.outcome)
            << c.actual.toString() << " " << scenario::compareOpText(c.op) << " " << c.expected;
}

TEST(Compare, ScriptErrorsNameTheValues) {
    // Starts true so that a leftover value cannot pass for a result. The error string is shared by
    // both calls and compared whole, so each call has to replace it and not append.
    bool passed = true;
    std::string error;
    EXPECT_FALSE(scenario::compareValues(Value::fromInt(0), CompareOp::Equal, literal("lots"), passed, error));
    EXPECT_EQ(error, "'lots' is not a number to compare with 0");
    EXPECT_FALSE(
        scenario::compareValues(Value::fromColor({1, 0.5f, 0, 1}), CompareOp::Equal, literal("1 0"), passed, error));
    EXPECT_EQ(error, "'1 0' is not four numbers to compare with 1 0.5 0 1");
    // Text is shown in quotes, so a report can tell the text 210 from the number 210.
    EXPECT_EQ(scenario::describeValue(Value::fromText("210")), "\"210\"");
    EXPECT_EQ(scenario::describeValue(Value::fromFloat(0.5f)), "0.5");
}
