/*
 * Checks how a script line is cut into tokens and how a token is then read as a reference to an
 * object, field or method. The reference tests feed the parsers with tokens from the real
 * tokenizer, so a fault in splitting or quoting can fail them too. What links the two halves is
 * that each token remembers which characters were quoted, because a quoted colon or dot must not
 * split a reference. Error messages are compared word for word, so a change of wording has to be
 * made here as well.
 */
#include "scenario/reference.h"
#include "scenario/token.h"

#include <gtest/gtest.h>

using scenario::Token;

namespace {

// Uses EXPECT_TRUE because the fatal ASSERT_ macros cannot be used in a function that returns a
// value.
std::vector<Token> tokens(std::string_view line) {
    std::vector<Token> out;
    std::string error;
    EXPECT_TRUE(scenario::tokenizeLine(line, out, error)) << error;
    return out;
}

// Keeps the text alone and drops the quoting, so tests about quotes look at the tokens themselves.
std::vector<std::string> texts(std::string_view line) {
    std::vector<std::string> out;
    for (const auto& t : tokens(line)) out.push_back(t.text);
    return out;
}

}  // namespace

TEST(Tokenizer, QuotesHoldSpacesAndCommentsEndTheLine) {
    using V = std::vector<std::string>;
    // Quotes may open and close inside a word: they hold the space in STAG 1 together and vanish
    // from the text, while the rest joins on without a break. Spaces at the ends and in runs make
    // no empty tokens.
    EXPECT_EQ(texts("  expect  \"STAG 1\":CharacterDamage.hitPoints ~= 40  "),
              (V{"expect", "STAG 1:CharacterDamage.hitPoints", "~=", "40"}));
    EXPECT_EQ(texts("frames 2 # then check"), (V{"frames", "2"}));
    EXPECT_EQ(texts("expect text Title == \"# not a comment\""),
              (V{"expect", "text", "Title", "==", "# not a comment"}));
    EXPECT_EQ(texts("set Gadget.note \"say \\\"hi\\\" \\\\ bye\""), (V{"set", "Gadget.note", "say \"hi\" \\ bye"}));
    // The quoted part joins the letters on both sides into one token, and the tab ends it just as
    // a space would.
    EXPECT_EQ(texts("a\"b c\"d\te"), (V{"ab cd", "e"}));
    EXPECT_TRUE(texts("   # only a comment").empty());
    // A carriage return counts as blank, so an empty line from a file with Windows line ends gives
    // no tokens.
    EXPECT_TRUE(texts("\r").empty());

    std::vector<Token> empty = tokens("expect text Title == \"\"");
    ASSERT_EQ(empty.size(), 5u);
    EXPECT_EQ(empty[4].text, "");
    EXPECT_TRUE(empty[4].anyQuoted()) << "an empty pair of quotes is still a quoted value";
    EXPECT_EQ(empty[4].raw, "\"\"");
}

TEST(Tokenizer, QuotingIsKeptPerCharacter) {
    std::vector<Token> t = tokens("tag:\"Not Flesh\":CharacterDamage.hitPoints \"a.b\" active \"active\"");
    ASSERT_EQ(t.size(), 4u);
    // Positions count characters of the text without its quotes: tag fills 0 to 2, the first colon
    // is at 3, Not Flesh fills 4 to 12 and the second colon is at 13.
    EXPECT_EQ(t[0].findUnquoted(':'), 3u);
    EXPECT_EQ(t[0].rfindUnquoted(':'), 13u);
    EXPECT_EQ(t[0].slice(0, 13).raw, "tag:\"Not Flesh\"") << "a slice is written back with its quotes";
    EXPECT_EQ(t[1].findUnquoted('.'), std::string::npos) << "a quoted dot does not split";
    EXPECT_TRUE(t[2].isBare("active"));
    EXPECT_FALSE(t[3].isBare("active")) << "a quoted word is never a keyword";
}

TEST(Tokenizer, AnOpenQuoteIsAnError) {
    std::vector<Token> out;
    std::string error;
    EXPECT_FALSE(scenario::tokenizeLine("set Gadget.note \"no end", out, error));
    // Columns count from 1: set and a space take 1 to 4, Gadget.note 5 to 15, a space 16, and the
    // quote stands in 17.
    EXPECT_EQ(error, "the quote opened in column 17 is never closed");
}

TEST(References, ObjectComponentAndFieldForms) {
    using Kind = scenario::ObjectRef::Kind;
    std::string error;

    scenario::FieldRef f;
    // The first colon belongs to the tag prefix and the last one parts object from component, so
    // the quoted tag comes out whole, without its quotes.
    ASSERT_TRUE(scenario::parseFieldRef(tokens("tag:\"Not Flesh\":CharacterDamage.hitPoints")[0], f, error)) << error;
    ASSERT_TRUE(f.component.object.has_value());
    EXPECT_EQ(f.component.object->kind, Kind::Tag);
    EXPECT_EQ(f.component.object->name, "Not Flesh");
    EXPECT_EQ(f.component.type, "CharacterDamage");
    EXPECT_EQ(f.field, "hitPoints");
    EXPECT_FALSE(f.index.has_value());

    ASSERT_TRUE(scenario::parseFieldRef(tokens("FPSPlayer.KilledEnemies[3]")[0], f, error)) << error;
    // f still held the tag object from the parse before, so this also shows that parsing clears
    // what an earlier call left.
    EXPECT_FALSE(f.component.object.has_value());
    EXPECT_EQ(f.field, "KilledEnemies");
    EXPECT_EQ(f.index, 3u);

    // A field that holds an object, then a component on that object.
    ASSERT_TRUE(scenario::parseFieldRef(tokens("MainMenue.VaultPanel:Image.color")[0], f, error)) << error;
    ASSERT_TRUE(f.component.object.has_value());
    // Has to stop the test when the kind is wrong, because the next lines follow the field
    // pointer.
    ASSERT_EQ(f.component.object->kind, Kind::Field);
    EXPECT_EQ(f.component.object->field->component.type, "MainMenue");
    EXPECT_EQ(f.component.object->field->field, "VaultPanel");
    EXPECT_EQ(f.component.type, "Image");

    scenario::ObjectRef o;
    ASSERT_TRUE(scenario::parseObjectRef(tokens("Canvas/MainPanel")[0], o, error));
    // A path with slashes gets the same kind as a plain name and is kept as one string, not split
    // here.
    EXPECT_EQ(o.kind, Kind::Name);
    EXPECT_EQ(o.name, "Canvas/MainPanel");
    ASSERT_TRUE(scenario::parseObjectRef(tokens("\"v1.2:beta\"")[0], o, error)) << "quoted splitters are plain text";
    EXPECT_EQ(o.kind, Kind::Name);
    EXPECT_EQ(o.name, "v1.2:beta");
}

TEST(References, MalformedOnesSayWhatIsWrong) {
    struct Case {
        const char* token;
        const char* form;  // object, component, field, method
        const char* message;
    };
    // Each row is one mistake with its full message. In tag:Flesh.count the one colon is used up
    // by the tag prefix, so no component is left before the dot, and the message shows the form
    // that would work.
    const Case cases[] = {
        {"Gadget", "field", "'Gadget' is not a field (COMPONENT.FIELD or COMPONENT.FIELD[INDEX])"},
        {"Gadget.", "field", "missing name after the dot in 'Gadget.'"},
        {"Gadget.tally[x]", "field",
         "bad index in 'Gadget.tally[x]' (an index is a whole number 0 or more, as in "
         "KilledEnemies[3])"},
        {"Gadget.tally[-1]", "field",
         "bad index in 'Gadget.tally[-1]' (an index is a whole number 0 or more, as in "
         "KilledEnemies[3])"},
        {"Box:.count", "field", "missing component type in 'Box:' (a component is TYPE or OBJECT:TYPE)"},
        {"tag:Flesh.count", "field", "'tag:Flesh' names an object; a component on it is tag:Flesh:TYPE"},
        {"A.B.C", "field", "'A.B' is not a component (TYPE or OBJECT:TYPE)"},
        {"tag:", "object", "missing tag in 'tag:'"},
        {"\"STAG 1\":CharacterDamage", "object",
         "'\"STAG 1\":CharacterDamage' names a component, not an object; an object is NAME, PATH, tag:TAG or "
         "COMPONENT.FIELD"},
        {"Gadget.Add[1]", "method", "an operation takes no index: 'Gadget.Add[1]'"},
    };
    for (const auto& c : cases) {
        std::string error;
        Token t = tokens(c.token)[0];
        bool ok = true;
        std::string form = c.form;
        if (form == "object") {
            scenario::ObjectRef r;
            ok = scenario::parseObjectRef(t, r, error);
        } else if (form == "field") {
            scenario::FieldRef r;
            ok = scenario::parseFieldRef(t, r, error);
        } else {
            // Any form other than object or field ends up here, so a misspelt form in the table
            // would run the method parser.
            scenario::MethodRef r;
            ok = scenario::parseMethodRef(t, r, error);
        }
        // These checks do not stop the loop, and they print the token, so one run shows each row
        // that fails.
        EXPECT_FALSE(ok) << c.token;
        EXPECT_EQ(error, c.message) << c.token;
    }
}
