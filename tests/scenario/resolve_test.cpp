/*
 * Checks how references written in a script become live objects, components, fields and method
 * calls in a loaded scene. The fixture's helpers parse one token into a reference and then resolve
 * it against the world, stopping at the first step that fails. That step's message stays in the
 * shared error member, which each helper clears on entry, so a test must read it before the next
 * call. Writes and calls change the scene for the rest of the same test, while googletest builds a
 * new fixture and world for the next one.
 */
#include "sandbox_scene.h"

#include "scenario/resolve.h"

#include <gtest/gtest.h>

using sandbox::Gadget;

namespace {

// Uses the real tokenizer, so quotes in a reference are handled as in a script. The text must form
// exactly one token. A mismatch is reported but does not stop the test, hence the empty token in
// place of an index into an empty vector.
scenario::Token token(std::string_view text) {
    std::vector<scenario::Token> out;
    std::string error;
    EXPECT_TRUE(scenario::tokenizeLine(text, out, error)) << error;
    EXPECT_EQ(out.size(), 1u) << text;
    return out.empty() ? scenario::Token{} : out[0];
}

// The yard: "Spare Box" (inactive, tag Tool, a Gadget) is created before
// "Gadget Box" (active, tag Tool, a Gadget) so active-first shows.
class Resolve : public ::testing::Test {
protected:
    // The scenes must be registered first, because loadNow takes an index into the build list they
    // form.
    Resolve() {
        sandbox::registerSandboxScenes(world);
        world.scenes().loadNow(0);
    }

    // Name of the object a reference resolves to; "" with the message in `error`.
    std::string object(std::string_view ref) {
        scenario::ObjectRef r;
        engine::SceneObject* found = nullptr;
        error.clear();
        if (!scenario::parseObjectRef(token(ref), r, error)) return "";
        if (!scenario::requireObject(world, r, found, error)) return "";
        return found->name();
    }
    // Null stands for a failed parse as well as a failed lookup. The error text tells them apart.
    engine::Component* component(std::string_view ref) {
        scenario::ComponentRef r;
        engine::Component* found = nullptr;
        error.clear();
        if (!scenario::parseComponentRef(token(ref), r, error)) return nullptr;
        if (!scenario::requireComponent(world, r, found, error)) return nullptr;
        return found;
    }
    // Failure returns a marker and not an empty string, because a text field may legitimately read
    // as empty.
    std::string read(std::string_view ref) {
        scenario::FieldRef r;
        scenario::FieldTarget field;
        engine::Value value;
        error.clear();
        // The steps short-circuit, so field and value are used only after the step that fills them
        // has succeeded.
        if (!scenario::parseFieldRef(token(ref), r, error) || !scenario::requireField(world, r, field, error) ||
            !scenario::readField(field, value, error))
            return "<error>";
        return value.toString();
    }
    // Writing needs the world as well as the field, since a literal such as Watcher or Title:Sign
    // names something that has to be looked up.
    bool write(std::string_view ref, std::string_view literal) {
        scenario::FieldRef r;
        scenario::FieldTarget field;
        error.clear();
        return scenario::parseFieldRef(token(ref), r, error) && scenario::requireField(world, r, field, error) &&
               scenario::writeField(world, field, token(literal), error);
    }
    // Starts at -1 so that a reference that does not parse is not mistaken for a count of zero.
    int count(std::string_view ref) {
        scenario::ObjectRef r;
        int n = -1;
        error.clear();
        if (scenario::parseObjectRef(token(ref), r, error)) scenario::countObjects(world, r, n, error);
        return n;
    }
    // Dereferences without a check, so it can be used only while the box is in the scene and can
    // be found. The object test switches the box off as its last step for that reason.
    Gadget& activeGadget() { return *world.find("Gadget Box")->getComponent<Gadget>(); }

    engine::World world;
    std::string error;
};

}  // namespace

TEST_F(Resolve, ObjectsByNamePathTagAndField) {
    // The inner quotes belong to the script text. Without them the space would split the name into
    // two tokens.
    EXPECT_EQ(object("\"Gadget Box\""), "Gadget Box");
    EXPECT_EQ(object("Canvas/Panel/Title"), "Title");
    EXPECT_EQ(object("/Canvas/Panel"), "Panel");
    EXPECT_EQ(object("Hint"), "Hint") << "inactive objects are found when nothing active matches";
    EXPECT_EQ(object("tag:Tool"), "Gadget Box") << "the active match wins over an earlier inactive one";
    EXPECT_EQ(object("tag:\"Not Flesh\""), "Doe");
    EXPECT_EQ(object("Gadget.target"), "Title");
    EXPECT_EQ(object("Gadget.sign"), "Title") << "a field holding a component names its object";
    // The first colon ends the word tag and the second separates the tag from the component, so
    // this reads as the Gadget on the object tagged Tool.
    EXPECT_EQ(object("tag:Tool:Gadget.target"), "Title") << "a field of a component found by tag";
    EXPECT_EQ(object("\"Gadget Box\":Gadget.target"), "Title");

    EXPECT_EQ(object("Panel/Title"), "") << "a path starts at a top-level object";
    EXPECT_EQ(error, "no object 'Panel/Title'");
    EXPECT_EQ(object("tag:Nobody"), "");
    EXPECT_EQ(error, "no object tagged 'Nobody'");
    // Emptying the field must come after the lookups above that go through it. The two failures
    // that follow differ: target is an object field with nothing in it, while count could not hold
    // an object at all.
    activeGadget().target = nullptr;
    EXPECT_EQ(object("Gadget.target"), "");
    EXPECT_EQ(error, "Gadget.target holds no object");
    EXPECT_EQ(object("Gadget.count"), "");
    EXPECT_EQ(error, "Gadget.count holds int values, not objects");

    // With the active box off, the earlier inactive one is all that is left for the tag, which
    // shows that the fallback also works for tags.
    world.find("Gadget Box")->setActive(false);
    EXPECT_EQ(object("tag:Tool"), "Spare Box") << "with nothing active, the first inactive match";
}

TEST_F(Resolve, ComponentsByTypeActiveFirstOrOnAnObject) {
    EXPECT_EQ(component("Gadget"), &activeGadget());
    EXPECT_EQ(component("\"Spare Box\":Gadget"), world.findAny("Spare Box")->getComponent<Gadget>());
    // Resolves in two steps: the field leads to the Title object, then the Sign is looked up on
    // that object.
    EXPECT_NE(component("Gadget.target:Sign"), nullptr);
    EXPECT_NE(component("tag:Tool:Gadget"), nullptr);

    // The object is found but lacks the component, so the message names both. The bare type below
    // matches nothing in the scene, so there is no object to name.
    EXPECT_EQ(component("Watcher:Gadget"), nullptr);
    EXPECT_EQ(error, "object 'Watcher' has no component Gadget");
    EXPECT_EQ(component("Rifle"), nullptr);
    EXPECT_EQ(error, "no component Rifle in the scene");
}

// Counting does not fall back to inactive objects as the lookup does: Hint can be found but counts
// as 0, and of the two Tool boxes one counts. An unknown name is a count of 0 and not an error.
TEST_F(Resolve, CountSeesActiveObjectsOnly) {
    EXPECT_EQ(count("Stag"), 2);
    EXPECT_EQ(count("tag:Flesh"), 2);
    EXPECT_EQ(count("tag:Tool"), 1);
    EXPECT_EQ(count("Hint"), 0);
    EXPECT_EQ(count("Nobody"), 0);
    EXPECT_EQ(count("Canvas/Panel/Title"), 1);
    EXPECT_EQ(count("Gadget.target"), 1);
}

TEST_F(Resolve, FieldsReadAndWriteInTheirOwnTypes) {
    struct Case {
        const char* field;
        const char* literal;
        const char* readBack;
    };
    // The rows run in order on one scene. An int field accepts -3.0 because its value is whole. A
    // Ref<Sign> can be given an object, whose Sign is then taken, or a component named directly,
    // and it reads back as the object's name.
    const Case cases[] = {
        {"Gadget.count", "40", "40"},
        {"Gadget.count", "-3.0", "-3"},
        {"Gadget.speed", "0.25", "0.25"},
        {"Gadget.precise", "0.1", "0.1"},
        {"Gadget.armed", "true", "true"},
        {"Gadget.note", "\"two words\"", "two words"},
        {"Gadget.tally[3]", "7", "7"},
        {"Gadget.offset", "\"1 2.5 -3\"", "1 2.5 -3"},
        {"Gadget.tint", "\"1 0.5 0 1\"", "1 0.5 0 1"},
        {"Gadget.target", "Watcher", "Watcher"},
        {"Gadget.target", "none", "none"},
        {"Gadget.sign", "\"Canvas/Panel/Hint\"", "Hint"},  // the object's Sign goes into a Ref<Sign>
        {"Gadget.sign", "Title:Sign", "Title"},
        {"\"Spare Box\":Gadget.count", "5", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(write(c.field, c.literal)) << c.field << " " << c.literal << ": " << error;
        EXPECT_EQ(read(c.field), c.readBack) << c.field;
    }
    // Only entry 3 changed and the list kept its four entries, so an indexed write neither grows
    // the list nor touches its neighbours.
    EXPECT_EQ(activeGadget().tally, (std::vector<int>{0, 0, 0, 7}));
    // Checked on the component itself, because the unqualified Gadget would lead to the active
    // box, whose count is -3 by now.
    EXPECT_EQ(world.findAny("Spare Box")->getComponent<Gadget>()->count, 5);
}

TEST_F(Resolve, FieldMistakesAreScriptErrors) {
    struct Case {
        const char* field;
        const char* literal;  // nullptr: read
        const char* message;
    };
    // 99999999999 is a whole number but beyond a 32-bit int, so its message differs from the one
    // for 2.5. Index 4 is the first past the end of four entries and must fail for reads and
    // writes alike. Watcher exists but has no Sign to put into the field.
    const Case cases[] = {
        {"Gadget.hitPoints", nullptr, "Gadget has no field 'hitPoints'"},
        {"Gadget.tally", nullptr, "Gadget.tally is a list; give an index, as in Gadget.tally[0]"},
        {"Gadget.count[0]", nullptr, "Gadget.count is not a list and takes no index"},
        {"Gadget.tally[4]", nullptr, "index 4 is past the end of Gadget.tally[4] (it has 4 entries)"},
        {"Gadget.tally[4]", "1", "index 4 is past the end of Gadget.tally[4] (it has 4 entries)"},
        {"Gadget.count", "many", "Gadget.count (int): 'many' is not a whole number"},
        {"Gadget.count", "2.5", "Gadget.count (int): '2.5' is not a whole number"},
        {"Gadget.count", "99999999999", "Gadget.count cannot hold 99999999999: it is too large for the field"},
        {"Gadget.armed", "maybe", "Gadget.armed (bool): 'maybe' is not true or false"},
        {"Gadget.offset", "\"1 2\"", "Gadget.offset (vector3): '\"1 2\"' is not three numbers \"x y z\""},
        {"Gadget.target", "Nobody", "Gadget.target (object): no object 'Nobody'"},
        {"Gadget.sign", "Watcher", "Gadget.sign cannot hold Watcher"},
    };
    for (const auto& c : cases) {
        if (c.literal) {
            EXPECT_FALSE(write(c.field, c.literal)) << c.field;
        } else {
            EXPECT_EQ(read(c.field), "<error>") << c.field;
        }
        // Whichever helper ran has just cleared and refilled error, so the text belongs to this
        // row alone.
        EXPECT_EQ(error, c.message) << c.field;
    }
}

TEST_F(Resolve, CallsConvertArgumentsAndDefaultTheMissingOnes) {
    // Each argument must be a single token, so one with a space needs inner quotes. All are
    // tokenized before error is cleared, and the call is made only if the method reference parses.
    auto call = [&](std::string_view method, std::vector<std::string_view> args) {
        scenario::MethodRef ref;
        std::vector<scenario::Token> tokens;
        for (auto a : args) tokens.push_back(token(a));
        error.clear();
        return scenario::parseMethodRef(token(method), ref, error) && scenario::callMethod(world, ref, tokens, error);
    };
    Gadget& gadget = activeGadget();
    // ASSERT, because the check that follows reads what the call left behind and would mean
    // nothing after a failed call.
    ASSERT_TRUE(call("Gadget.Say", {"\"hit it\"", "2.5"})) << error;
    EXPECT_EQ(gadget.note, "hit it:2.5");
    ASSERT_TRUE(call("Gadget.Say", {})) << error;
    // Missing arguments become empty text and 0, which Say joins with a colon into ":0".
    EXPECT_EQ(gadget.note, ":0");
    ASSERT_TRUE(call("Gadget.Point", {"Watcher"})) << error;
    EXPECT_EQ(gadget.target.get(), world.find("Watcher"));

    // Too few arguments are filled in, but too many are refused before any of them is converted or
    // used.
    EXPECT_FALSE(call("Gadget.Add", {"1", "2"}));
    EXPECT_EQ(error, "Gadget.Add takes 1 argument, got 2");
    EXPECT_FALSE(call("Gadget.Add", {"lots"}));
    EXPECT_EQ(error, "argument 1 of Gadget.Add (int): 'lots' is not a whole number");
    EXPECT_FALSE(call("Gadget.Explode", {}));
    EXPECT_EQ(error, "Gadget has no operation 'Explode'");
}
