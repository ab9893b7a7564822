/*
 * Checks two ways a component defers work, named delayed calls and coroutine routines, by stepping
 * a World through a set number of frames and reading what happened. Delayed calls show in Probe's
 * counter. Routines show in the step log that Sequencer's coroutines write as they pass their
 * waits, so the last string tells where a routine stands. Waits in seconds follow the frame steps
 * multiplied by the clock's timeScale, which is why the tests pick step sizes that land clearly
 * before or after a deadline.
 */
#include "probe.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Ref;
using engine::Routine;
using engine::World;

namespace {

class Sequencer : public engine::Component {
    DH_COMPONENT(Sequencer)
public:
    std::vector<std::string> steps;
    bool gate = false;

    Routine Timed() {
        steps.push_back("begin");
        co_await engine::seconds(1.0f);
        steps.push_back("after 1s");
        co_await engine::nextFrame();
        steps.push_back("next frame");
        // The condition reads the component through this, so it may be evaluated only while the
        // component lives.
        co_await engine::until([this] { return gate; });
        steps.push_back("gate open");
    }
    Routine Inner() {
        steps.push_back("inner");
        co_await engine::seconds(0.5f);
        steps.push_back("inner done");
    }
    // Awaiting Inner nests its waits in this routine: "outer done" is pushed only once Inner has
    // run to its end.
    Routine Outer() {
        steps.push_back("outer");
        co_await Inner();
        steps.push_back("outer done");
    }
    // Has no end of its own, so any further tick proves that nobody stopped it.
    Routine Forever() {
        while (true) {
            steps.push_back("tick");
            co_await engine::nextFrame();
        }
    }
    Routine StopsItself() {
        steps.push_back("a");
        co_await engine::nextFrame();
        // The name is fixed here, so the routine must be started as "self" for this to stop it.
        stopRoutine("self");
        steps.push_back("b");  // the current stretch finishes; it never resumes
        co_await engine::nextFrame();
        steps.push_back("never");
    }

    // Timed is the one method described, which is what lets it be found by name through
    // typeInfo().
    static void describe(engine::Describe<Sequencer>& d) { d.method("Timed", &Sequencer::Timed); }
};

}  // namespace

TEST(DelayedCalls, RunOnScaledTimeAndStandStillAtTimeScaleZero) {
    World world;
    auto& probe = world.createObject("x").addComponent<Probe>();
    probe.callLater("Bump", 1.0f);
    runFrames(world, 30, 0.02f);  // 0.6 s
    EXPECT_EQ(probe.counter, 0);
    world.clock().timeScale = 0.0f;
    // 200 steps are 4 s of unscaled time, far past the 0.4 s still to wait.
    runFrames(world, 200, 0.02f);
    EXPECT_EQ(probe.counter, 0) << "a frozen level keeps its calls waiting";
    EXPECT_TRUE(probe.isCallPending("Bump"));
    world.clock().timeScale = 1.0f;
    // 0.6 s + 21 * 0.02 s = 1.02 s; the step beyond the exact 1 s keeps float rounding from
    // deciding the result.
    runFrames(world, 21, 0.02f);
    EXPECT_EQ(probe.counter, 1);
    EXPECT_FALSE(probe.isCallPending("Bump"));
}

TEST(DelayedCalls, SchedulingTwiceRunsTwiceAndCancelStopsBoth) {
    World world;
    auto& probe = world.createObject("x").addComponent<Probe>();
    probe.callLater("Bump", 0.1f);
    probe.callLater("Bump", 0.1f);
    runFrames(world, 10, 0.02f);
    EXPECT_EQ(probe.counter, 2);

    probe.callLater("Bump", 0.1f);
    probe.callLater("Bump", 0.2f);
    probe.cancelCalls("Bump");
    // 0.4 s is past both delays, so a call that survived the cancel would have raised the counter.
    runFrames(world, 20, 0.02f);
    EXPECT_EQ(probe.counter, 2);
}

TEST(DelayedCalls, DestroyedOwnerAndUnknownNames) {
    World world;
    auto& object = world.createObject("x");
    auto& probe = object.addComponent<Probe>();
    probe.callLater("Bump", 0.05f);
    world.destroy(object);
    runFrames(world, 10, 0.02f);  // must not touch freed memory (ASan watches)

    auto& other = world.createObject("y").addComponent<Probe>();
    other.callLater("NoSuchOperation", 0.0f);
    // No frame has run yet: an unknown name is reported when it is scheduled, not when it falls
    // due, and nothing is queued for it.
    EXPECT_TRUE(engine::log::contains("NoSuchOperation"));
    EXPECT_FALSE(other.isCallPending());
}

TEST(Routines, SecondsNextFrameAndUntil) {
    World world;
    auto& seq = world.createObject("x").addComponent<Sequencer>();
    seq.startRoutine("timed", seq.Timed());
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin"})) << "runs up to its first wait at once";
    // 0.03125 is 1/32, exact in binary, so the sum carries no rounding: 31 steps fall short of 1 s
    // and the 32nd reaches it exactly.
    runFrames(world, 31, 0.03125f);  // 0.96875 s
    EXPECT_EQ(seq.steps.size(), 1u);
    world.clock().timeScale = 0.0f;
    runFrames(world, 10, 0.03125f);
    EXPECT_EQ(seq.steps.size(), 1u) << "scaled time";
    world.clock().timeScale = 1.0f;
    runFrames(world, 1, 0.03125f);
    EXPECT_EQ(seq.steps.back(), "after 1s");
    runFrames(world, 1);
    EXPECT_EQ(seq.steps.back(), "next frame");
    runFrames(world, 5);
    EXPECT_EQ(seq.steps.back(), "next frame");
    seq.gate = true;
    runFrames(world, 1);
    EXPECT_EQ(seq.steps.back(), "gate open");
    EXPECT_FALSE(seq.isRoutineRunning("timed"));
}

TEST(Routines, AwaitingAnotherRoutineRunsItToTheEnd) {
    World world;
    auto& seq = world.createObject("x").addComponent<Sequencer>();
    seq.startRoutine("outer", seq.Outer());
    // Inner starts within the same startRoutine call, with no frame between the two.
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"outer", "inner"}));
    runFrames(world, 30, 0.02f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST(Routines, StopByNameOnDestroyAndOnDeactivation) {
    World world;
    auto& object = world.createObject("x");
    auto& seq = object.addComponent<Sequencer>();

    seq.startRoutine("a", seq.Forever());
    seq.startRoutine("b", seq.Forever());
    runFrames(world, 2);
    // Starting pushes one tick for each routine, then two frames of two routines add four: 2 + 4 =
    // 6.
    EXPECT_EQ(seq.steps.size(), 6u);
    seq.stopRoutine("a");
    runFrames(world, 2);
    EXPECT_EQ(seq.steps.size(), 8u) << "only b goes on";
    EXPECT_TRUE(seq.isRoutineRunning("b"));

    object.setActive(false);
    EXPECT_FALSE(seq.isRoutineRunning("b")) << "deactivation stops routines";
    object.setActive(true);
    // Switching the object on again does not bring the stopped routines back, so the count stays
    // at 8.
    runFrames(world, 3);
    EXPECT_EQ(seq.steps.size(), 8u);

    seq.startRoutine("c", seq.Forever());
    // This removes the component alone. The object stays, so the last check goes through it and
    // not through seq.
    world.destroy(seq);
    runFrames(world, 3);  // ASan would catch a resumed frame of a destroyed component
    EXPECT_EQ(object.getComponent<Sequencer>(), nullptr);
}

TEST(Routines, StoppingItselfFinishesTheStretchAndNeverResumes) {
    World world;
    auto& seq = world.createObject("x").addComponent<Sequencer>();
    seq.startRoutine("self", seq.StopsItself());
    // "b" comes in the first frame and "never" would come in the second, so five frames leave
    // ample room for a wrong resume.
    runFrames(world, 5);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"a", "b"}));
}

TEST(Routines, CallingADescribedRoutineByNameStartsIt) {
    World world;
    auto& seq = world.createObject("x").addComponent<Sequencer>();
    // Invoking a method that returns a Routine also starts it, under the method's own name, and
    // runs it to its first wait.
    seq.typeInfo().method("Timed")->invoke(seq, {});
    EXPECT_TRUE(seq.isRoutineRunning("Timed"));
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin"}));
}

TEST(Routines, NotStartedOnAnInactiveObject) {
    World world;
    auto& object = world.createObject("x");
    auto& seq = object.addComponent<Sequencer>();
    object.setActive(false);
    // Timed() is called before startRoutine can turn it down, yet steps stays empty: creating a
    // routine runs none of its body.
    seq.startRoutine("timed", seq.Timed());
    EXPECT_TRUE(seq.steps.empty());
    EXPECT_FALSE(seq.isRoutineRunning("timed"));
}
