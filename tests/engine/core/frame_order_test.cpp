/*
 * Ticks small worlds by hand and checks which component hooks ran, in what order and how often. A
 * Probe writes each hook it receives into a Journal as prefix and hook name, such as "p.update",
 * and the tests compare the whole journal or count one entry. They clear it between steps, so that
 * each check sees only what the last step caused. Many tests rely on awake and enable running as
 * soon as a component is added to an active object, while start waits for a tick.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace coretest;
using engine::World;

namespace {

long countOf(const Journal& j, const std::string& entry) {
    return std::count(j.begin(), j.end(), entry);
}

// Creates an object in the middle of the update pass, to show when a component added there gets
// its first hooks. The flag limits this to the first update, and journal must be set before that.
class Spawner : public engine::Component {
    DH_COMPONENT(Spawner)
public:
    Journal* journal = nullptr;
    void update() override {
        if (!spawned) {
            spawned = true;
            object().world().createObject("late").addComponent<Probe>(journal, "c");
        }
    }
    bool spawned = false;
};

}  // namespace

TEST(FrameOrder, HooksRunInTheFrameOrder) {
    Journal journal;
    World world;
    world.clock().fixedDeltaTime = 0.02f;
    auto& object = world.createObject("thing");
    object.addComponent<Probe>(&journal);

    // Created on an active object: awake and enable at once, start waits for the frame.
    EXPECT_EQ(journal, (Journal{"p.awake", "p.enable"}));
    journal.clear();

    // The step is taken off the accumulated time although the probe, not yet started, sees none of
    // it. That is why 0.005 is left for the next tick.
    world.tick(0.025f);  // one fixed step due (0.025 >= 0.02)
    EXPECT_EQ(journal, (Journal{"p.start", "p.update", "p.late"})) << "fixedUpdate must not run before start";
    journal.clear();

    world.tick(0.035f);  // accumulated 0.005 + 0.035 = 0.04: two fixed steps
    EXPECT_EQ(journal, (Journal{"p.fixed", "p.fixed", "p.update", "p.late"}));
    journal.clear();

    object.setActive(false);
    EXPECT_EQ(journal, (Journal{"p.disable"}));
    world.tick(0.02f);
    EXPECT_EQ(journal, (Journal{"p.disable"})) << "an inactive object gets no frame hooks";
    journal.clear();

    world.destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    world.tick(0.016f);
    // The object was already inactive, so no second disable comes before destroy.
    EXPECT_EQ(journal, (Journal{"p.destroy"}));
}

TEST(FrameOrder, FixedStepsFollowAccumulatedScaledTime) {
    Journal journal;
    World world;
    world.clock().fixedDeltaTime = 0.02f;
    world.createObject("t").addComponent<Probe>(&journal);
    // Lets the probe start without adding any time, so the counts below begin from zero.
    world.tick(0.0f);
    journal.clear();

    // These values are exact in binary, so no rounding can add or lose a step: each frame adds
    // 0.0625 × 0.5 = 0.03125 s, exactly one step.
    world.clock().fixedDeltaTime = 0.03125f;
    world.clock().timeScale = 0.5f;
    runFrames(world, 10, 0.0625f);  // 0.3125 s of scaled time: ten fixed steps
    EXPECT_EQ(countOf(journal, "p.fixed"), 10);
    journal.clear();

    world.clock().timeScale = 0.0f;
    runFrames(world, 10, 0.02f);
    EXPECT_EQ(countOf(journal, "p.fixed"), 0);
    EXPECT_EQ(countOf(journal, "p.update"), 10) << "updates go on while time stands still";
    journal.clear();

    // A long stall runs at most eight steps and does not pile up a backlog.
    world.clock().timeScale = 1.0f;
    // Raised so that the stall is not clipped first: 1 s holds 32 steps of 0.03125 s, of which
    // only 8 may run.
    world.clock().maximumDeltaTime = 1.0f;
    world.tick(1.0f);
    EXPECT_EQ(countOf(journal, "p.fixed"), 8);
    journal.clear();
    // This frame adds one step of its own. Had the other 24 been kept, it would run eight again.
    world.tick(0.03125f);
    EXPECT_LE(countOf(journal, "p.fixed"), 2);
}

TEST(FrameOrder, UpdatesRunInCreationOrderAndNewComponentsWaitAFrame) {
    Journal journal;
    World world;

    // A step this long never falls due here, which keeps fixed entries out of the journal.
    world.clock().fixedDeltaTime = 10.0f;
    world.createObject("a").addComponent<Probe>(&journal, "a");
    world.createObject("s").addComponent<Spawner>().journal = &journal;
    world.createObject("b").addComponent<Probe>(&journal, "b");
    journal.clear();

    world.tick(0.016f);
    // The spawner sits between a and b, so c wakes between their updates. It gets neither update
    // nor late in this frame; in the next it starts first and then takes its turn last.
    EXPECT_EQ(journal,
              (Journal{"a.start", "b.start", "a.update", "c.awake", "c.enable", "b.update", "a.late", "b.late"}));
    journal.clear();
    world.tick(0.016f);
    EXPECT_EQ(journal, (Journal{"c.start", "a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));
}

TEST(FrameOrder, BatchDefersAwakeUntilFieldsAreSet) {
    Journal journal;
    World world;
    world.beginBatch();
    auto& probe = world.createObject("x").addComponent<Probe>(&journal);
    // Without the batch, awake would already have run inside addComponent() and missed this value.
    probe.counter = 7;
    EXPECT_TRUE(journal.empty());
    world.endBatch();
    EXPECT_EQ(journal, (Journal{"p.awake", "p.enable"}));
}

TEST(FrameOrder, InactiveAtCreationWakesOnFirstActivation) {
    Journal journal;
    World world;
    auto& parent = world.createObject("parent");
    parent.setActive(false);
    auto& child = world.createObject("child", &parent);
    child.addComponent<Probe>(&journal);
    // The child itself was never switched off; its inactive parent alone holds back awake and
    // enable.
    world.tick(0.016f);
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"p.awake", "p.enable"}));
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"p.awake", "p.enable", "p.disable", "p.enable"})) << "awake runs once";
}

TEST(FrameOrder, DisabledComponentSkipsHooksButKeepsItsPlace) {
    Journal journal;
    World world;
    world.clock().fixedDeltaTime = 10.0f;
    auto& probe = world.createObject("x").addComponent<Probe>(&journal);
    world.tick(0.016f);
    journal.clear();
    probe.setEnabled(false);
    world.tick(0.016f);
    EXPECT_EQ(journal, (Journal{"p.disable"}));
    journal.clear();
    probe.setEnabled(true);
    world.tick(0.016f);
    // No second start: switching off and on again does not undo the first one.
    EXPECT_EQ(journal, (Journal{"p.enable", "p.update", "p.late"}));
}

namespace {
struct LateSystem : engine::System {
    int frames = 0;
    void endFrame(World&) override { ++frames; }
};
struct SpawningSystem : engine::System {
    void beginFrame(World& world) override {
        // The lookup keeps later frames from adding a second one.
        if (!world.findSystem<LateSystem>()) world.addSystem<LateSystem>();
    }
};
}  // namespace

TEST(FrameOrder, ASystemMayAddAnotherDuringAFrame) {
    World world;
    world.addSystem<SpawningSystem>();
    for (int i = 0; i < 16; ++i) world.addSystem<engine::System>();  // make the list grow on the next add
    runFrames(world, 3);
    ASSERT_NE(world.findSystem<LateSystem>(), nullptr);
    // Three calls in three frames means the new system's endFrame() ran even in the frame that
    // added it.
    EXPECT_EQ(world.findSystem<LateSystem>()->frames, 3);
}

namespace {
// Switches its target component on in the frame it is told to.
class Enabler : public engine::Component {
    DH_COMPONENT(Enabler)
public:
    engine::Component* target = nullptr;
    int inFrame = 0;
    void update() override {
        if (target && world().time().frameCount == inFrame) target->setEnabled(true);
    }
};
}  // namespace

// A component that waited for frames (switched off, or its object or a
// parent inactive) starts in the first frame after it becomes ready, by
// whichever way it does, and only once.
TEST(FrameOrder, AWaitingComponentStartsOnceItBecomesReady) {
    struct Case {
        const char* what;
        bool disabled, objectInactive, parentInactive, byEnablerInFrame;
    };
    const Case cases[] = {
        {"switched on between frames", true, false, false, false},
        {"its object switched on", false, true, false, false},
        {"its parent switched on", false, false, true, false},
        {"switched on by another component's update", true, false, false, true},
    };
    for (const Case& c : cases) {
        Journal journal;
        World world;
        auto& parent = world.createObject("parent");
        auto& object = world.createObject("child", &parent);
        auto& probe = object.addComponent<Probe>(&journal);
        auto& enabler = world.createObject("enabler").addComponent<Enabler>();
        // The probe is already awake and enabled here, but no tick has run yet. Switching it off
        // now leaves it awake but not started, the state all four cases examine.
        if (c.disabled) probe.setEnabled(false);
        if (c.objectInactive) object.setActive(false);
        if (c.parentInactive) parent.setActive(false);
        if (c.byEnablerInFrame) {
            enabler.target = &probe;
            enabler.inFrame = 5;
        }
        for (int i = 0; i < 4; ++i) world.tick(0.016f);
        EXPECT_EQ(countOf(journal, "p.start"), 0) << c.what;
        if (!c.byEnablerInFrame) {
            // Exactly one of these was off in each case that gets here; setting the other two
            // again must not cause another start.
            probe.setEnabled(true);
            object.setActive(true);
            parent.setActive(true);
        }
        world.tick(0.016f);  // frame 5: the enabler's update comes after the start pass
        world.tick(0.016f);
        world.tick(0.016f);
        // In the first three cases the probe starts in the first of these ticks, in the last case
        // a tick later. The remaining ticks would reveal a repeated start, and since the number of
        // updates differs by case, only a minimum is checked.
        EXPECT_EQ(countOf(journal, "p.start"), 1) << c.what;
        EXPECT_GE(countOf(journal, "p.update"), 1) << c.what;
    }
}
