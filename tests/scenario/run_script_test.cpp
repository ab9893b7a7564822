/*
 * Runs whole scripts from source to exit code and checks what a caller sees: the code, the report
 * on one stream and the error on the other. Code 0 means every expect held, 1 that some failed,
 * and 2 that the script itself was at fault. Syntax mistakes are found before the first statement
 * runs, so they leave no report and an untouched world. Runtime mistakes stop the script at their
 * line, after the results so far and without totals.
 */
#include "sandbox_scene.h"

#include "scenario/run_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct ScriptRun {
    // Matches none of the codes a run is expected to give, so an unset result cannot look like a
    // real one.
    int exit = -1;
    std::string out;
    std::string err;
};

// Takes the world from the caller so that a test can inspect it afterwards. The game is a local
// that outlives the run, which its hooks need, and each call starts with empty streams.
ScriptRun runScript(engine::World& world, std::string_view source) {
    sandbox::SandboxGame game;
    std::ostringstream out, err;
    ScriptRun r;
    r.exit = scenario::runScriptText(world, sandbox::sandboxHooks(game), source, "t.scn", out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// For tests that need only the printed result: the world is new for the call and gone when it
// returns.
ScriptRun runScript(std::string_view source) {
    engine::World world;
    sandbox::registerSandboxScenes(world);
    return runScript(world, source);
}

}  // namespace

TEST(RunScript, ReportsEachExpectThenTheTotals) {
    ScriptRun r = runScript(
        "load 0\n"
        "expect Gadget.count == 0\n"
        "expect Gadget.count == 3   # wrong on purpose\n"
        "expect text Canvas/Panel/Title == \"Deer\"\n"
        "expect color Title ~= \"1 0.5 0 1\"\n");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "ok t.scn:2\n"
              "FAIL t.scn:3: expected Gadget.count == 3, got 0\n"
              "FAIL t.scn:4: expected text Canvas/Panel/Title == \"Deer\", got \"Deer ahead\"\n"
              "ok t.scn:5\n"
              "2 passed, 2 failed\n");
    EXPECT_EQ(r.err, "");

    ScriptRun clean = runScript("# nothing but a comment\n\n");
    // No expects at all counts as success, and the totals are still printed.
    EXPECT_EQ(clean.exit, 0);
    EXPECT_EQ(clean.out, "0 passed, 0 failed\n");
}

TEST(RunScript, SyntaxErrorsStopTheScriptBeforeAnythingRuns) {
    struct Case {
        const char* statement;  // line 3, after two that would load and run a frame
        const char* message;
    };
    // These can be judged from the text alone. An ordering such as < needs a number whatever the
    // field is, so a word there is refused early, while == with a word must wait for the field's
    // type. Quoting a command name stops it from being a command. Columns count from 1: in the
    // last row the opening quote is the 17th character.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"\"frames\" 2", "unknown command '\"frames\"'"},
        {"frames", "frames: wrong arguments; usage: frames N"},
        {"frames two", "frames: frame count 'two' is not a whole number 0 or more"},
        {"frames -1", "frames: frame count '-1' is not a whole number 0 or more"},
        {"dt 0", "dt: frame time must be at least 0.0001 seconds, got 0"},
        {"wait soon", "wait: wait 'soon' is not a number"},
        {"seed -4", "seed: seed '-4' is not a whole number 0 or more"},
        {"prefs wipe", "prefs: wrong arguments; usage: prefs clear"},
        {"pref bool Sound 1", "pref: 'bool' is not a preference type (int, float or string)"},
        {"pref int Coins lots", "pref: 'lots' is not a whole number"},
        {"pref int Coins 99999999999", "pref: '99999999999' does not fit an int preference"},
        {"load 1 level 3", "load: wrong arguments; usage: load INDEX|NAME [mission N]"},
        {"load 1 mission three", "load: mission 'three' is not a whole number"},
        {"axis \"Mouse X\" left", "axis: axis value 'left' is not a number"},
        {"slide Volume", "slide: wrong arguments; usage: slide OBJECT VALUE"},
        {"call", "call: wrong arguments; usage: call COMPONENT.METHOD [ARGS...]"},
        {"call Gadget", "call: 'Gadget' is not an operation (COMPONENT.METHOD)"},
        {"set Gadget.count",
         "set: wrong arguments; usage: set COMPONENT.FIELD[INDEX] VALUE or set OBJECT "
         "active true|false"},
        {"set Box active maybe", "set: set ... active takes true or false, got 'maybe'"},
        {"spawn Target 1 2 z", "spawn: coordinate 'z' is not a number"},
        {"move Box 1 2 3 to Title", "move: wrong arguments; usage: move OBJECT X Y Z [from OTHER]"},
        {"expect Gadget.count", "expect: wrong arguments; usage: expect EXPR OP VALUE"},
        {"expect active Box ==", "expect: wrong arguments; usage: expect active OBJECT OP VALUE"},
        {"expect anim Deer == 1", "expect: wrong arguments; usage: expect anim OBJECT PARAM OP VALUE"},
        {"expect Gadget.count = 3", "expect: unknown comparison '=' (== != < <= > >= ~= contains !contains)"},
        {"expect Gadget.count < many", "expect: < compares numbers; 'many' is not a number"},
        {"expect Gadget.offset ~= \"1 x\"",
         "expect: ~= compares numbers; '\"1 x\"' is not a number or a list of numbers"},
        {"expect spam == 1",
         "expect: 'spam' is not a field (COMPONENT.FIELD or COMPONENT.FIELD[INDEX]); expect takes a field "
         "or one of active, exists, count, shown, text, value, color, pref, timescale, scene, mission, log, anim, "
         "played"},
        {"set Gadget.note \"open", "the quote opened in column 17 is never closed"},
    };
    for (const auto& c : cases) {
        // A new world for each row, since the checks below rely on nothing having been loaded or
        // ticked in it before.
        engine::World world;
        sandbox::registerSandboxScenes(world);
        ScriptRun r = runScript(world, std::string("load 0\nframes 1\n") + c.statement);
        EXPECT_EQ(r.exit, 2) << c.statement;
        EXPECT_EQ(r.err, std::string("t.scn:3: ") + c.message + "\n") << c.statement;
        EXPECT_EQ(r.out, "") << c.statement;
        // -1 means no scene is active. The first two lines are valid, so checking line by line
        // while running would have loaded scene 0 and advanced a frame before reaching the
        // mistake.
        EXPECT_EQ(world.scenes().activeIndex(), -1) << "nothing may run: " << c.statement;
        EXPECT_EQ(world.time().frameCount, 0) << c.statement;
    }
}

TEST(RunScript, AMistakeFarDownIsFoundFirst) {
    std::string script = "load 0\nexpect Gadget.count == 0\n";
    for (int line = 3; line < 90; ++line) script += "frames 1\n";
    script += "frames many\n";
    ScriptRun r = runScript(script);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "t.scn:90: frames: frame count 'many' is not a whole number 0 or more\n");
}

TEST(RunScript, RuntimeMistakesStopAfterWhatPassed) {
    struct Case {
        const char* statement;
        const char* message;
    };
    // Each of these is well formed and fails only against the running game: the object, field or
    // method is absent, the type does not fit, the build list has no such scene, or the sandbox
    // offers no such operation. Setting count to many belongs here because the field's type is
    // known only once it is found.
    const Case cases[] = {
        {"expect Nobody:Gadget.count == 1", "no object 'Nobody'"},
        {"expect Gadget.hitPoints == 1", "Gadget has no field 'hitPoints'"},
        {"call Gadget.Explode", "Gadget has no operation 'Explode'"},
        {"set Gadget.count many", "Gadget.count (int): 'many' is not a whole number"},
        {"expect Gadget.count == lots", "'lots' is not a number to compare with 0"},
        {"expect active Nobody == true", "no object 'Nobody'"},
        {"expect text Watcher == \"\"", "object 'Watcher' has no component with a text field (a label)"},
        {"load 7", "no scene with build index 7 (the build list: 0 Yard, 1 Shed)"},
        {"load Barn", "no scene named 'Barn' (the build list: 0 Yard, 1 Shed)"},
        {"load 1 mission 9", "the sandbox has missions 1 to 3, not 9"},
        {"click Title", "click is not available yet"},
        {"slide Volume 0.5", "slide is not available yet"},
        {"toggle Title", "toggle is not available yet"},
        {"aim Title", "aim is not available yet"},
        {"expect anim Title Speed == 1", "anim is not available yet"},
        {"expect played Gadget.sign == 1", "played is not available yet"},
    };
    for (const auto& c : cases) {
        ScriptRun r =
            runScript(std::string("load 0\nexpect Gadget.count == 0\n") + c.statement + "\nexpect scene == Yard\n");
        EXPECT_EQ(r.exit, 2) << c.statement;
        EXPECT_EQ(r.out, "ok t.scn:2\n") << "what passed is shown, and no totals: " << c.statement;
        EXPECT_EQ(r.err, std::string("t.scn:3: ") + c.message + "\n") << c.statement;
    }
}

TEST(RunScript, UnknownMissionHooksSayTheyAreNotAvailable) {
    engine::World world;
    sandbox::registerSandboxScenes(world);
    std::ostringstream out, err;
    // Empty hooks provide no mission support. The mission is asked for before the scene is loaded,
    // so the refusal leaves the world without a scene.
    int exit = scenario::runScriptText(world, scenario::Hooks{}, "load 1 mission 2\n", "t.scn", out, err);
    EXPECT_EQ(exit, 2);
    EXPECT_EQ(err.str(), "t.scn:1: mission is not available yet\n");
    EXPECT_EQ(world.scenes().activeIndex(), -1) << "the load must not happen without its mission";

    // New streams, because the first pair still holds the text of the earlier run.
    std::ostringstream out2, err2;
    exit = scenario::runScriptText(world, scenario::Hooks{}, "expect pref int Lives == 0\n", "t.scn", out2, err2);
    EXPECT_EQ(exit, 0) << "without the game's defaults every key reads as 0, 0 or \"\"";
}

TEST(RunScript, AMissingFileIsAScriptError) {
    engine::World world;
    std::ostringstream out, err;
    EXPECT_EQ(scenario::runScriptFile(world, {}, "/nonexistent/dir/x.scn", out, err), 2);
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and leaves whatever follows it open.
    EXPECT_EQ(err.str().rfind("/nonexistent/dir/x.scn: cannot open the script", 0), 0u) << err.str();
}
