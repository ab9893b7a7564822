// Edge cases of the object model, activation, placement stamps and scene
// loading that once went wrong.

#include "probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace coretest;
using engine::Ref;
using engine::SceneObject;
using engine::World;

namespace {

// A panel that hides itself when it wakes, as menus do with their sub-panels.
class Hider : public engine::Component {
    DH_COMPONENT(Hider)
public:
    explicit Hider(Journal* journal = nullptr) : journal_(journal) {}
    void awake() override {
        log("h.awake");
        // Runs while the world is still in the middle of waking the object. Whoever called awake
        // has to look at the activity again before going on to onEnable.
        object().setActive(false);
    }
    void onEnable() override { log("h.enable"); }
    void onDisable() override { log("h.disable"); }

private:
    void log(const char* what) {
        if (journal_) journal_->push_back(what);
    }
    Journal* journal_;
};

// Changes its parent's child list from inside an activation hook.
class Restless : public engine::Component {
    DH_COMPONENT(Restless)
public:
    enum class Mode { SpawnSiblingOnAwake, LeaveParentOnDisable };
    explicit Restless(Mode mode = Mode::SpawnSiblingOnAwake) : mode_(mode) {}
    void awake() override {
        // The new object joins the very child list that the activation may be walking, so that
        // walk must cope with a list that grows.
        if (mode_ == Mode::SpawnSiblingOnAwake) world().createObject("extra", object().parent());
    }
    void onDisable() override {
        // Leaving shortens the parent's child list during the walk. With a at index 0 and b at
        // index 1, b slides to 0, and a plain loop moving on to index 1 would miss it.
        if (mode_ == Mode::LeaveParentOnDisable && object().parent()) transform().setParent(nullptr);
    }

private:
    Mode mode_;
};

}  // namespace

TEST(Review, AwakeThatHidesItsObjectDefersOnEnableToTheNextActivation) {
    // Direct add to an active object.
    {
        Journal journal;
        World world;
        auto& panel = world.createObject("panel");
        // The panel is active, so awake runs inside addComponent and has already switched the
        // panel off when the call returns.
        panel.addComponent<Hider>(&journal);
        EXPECT_EQ(journal, (Journal{"h.awake"})) << "no onEnable on an object that is off";
        // The component is awake by now, so this activation brings only onEnable, and the panel
        // stays on.
        panel.setActive(true);
        EXPECT_EQ(journal, (Journal{"h.awake", "h.enable"}));
    }
    // Woken by activation, with a sibling component behind it.
    {
        Journal journal;
        World world;
        auto& panel = world.createObject("panel");
        panel.setActive(false);
        // Added before the probe, so its awake comes first and hides the panel before the probe
        // has its turn.
        panel.addComponent<Hider>(&journal);
        panel.addComponent<Probe>(&journal);
        panel.setActive(true);
        EXPECT_EQ(journal, (Journal{"h.awake"})) << "the sibling must not wake on a hidden object";
        EXPECT_FALSE(panel.activeInHierarchy());
        panel.setActive(true);
        // The second activation picks up where the first broke off: the hider is only enabled,
        // while the probe gets its awake and then its enable.
        EXPECT_EQ(journal, (Journal{"h.awake", "h.enable", "p.awake", "p.enable"}));
    }
}

TEST(Review, ChildrenChangingDuringActivationAreAllNotified) {
    using Mode = Restless::Mode;
    struct Case {
        const char* what;
        Mode mode;
        bool startActive;
    };
    const Case cases[] = {
        {"a child's awake adds a sibling", Mode::SpawnSiblingOnAwake, false},
        {"a child's onDisable leaves the parent", Mode::LeaveParentOnDisable, true},
    };
    for (const Case& c : cases) {
        Journal journal;
        World world;
        auto& parent = world.createObject("parent");
        // The parent starts in the state opposite to the one tested, so children added below it
        // wake now only in the case that starts active.
        parent.setActive(c.startActive);
        world.createObject("a", &parent).addComponent<Restless>(c.mode);
        auto& b = world.createObject("b", &parent);
        b.addComponent<Probe>(&journal);
        // In the case that starts active, b has already logged its awake and enable. Clearing
        // leaves just the entries caused by the switch below.
        journal.clear();

        parent.setActive(!c.startActive);
        EXPECT_EQ(b.activeInHierarchy(), !c.startActive) << c.what;
        // Exact lists also catch a sibling that is told twice, not only one that is missed.
        const Journal expected = c.startActive ? Journal{"p.disable"} : Journal{"p.awake", "p.enable"};
        EXPECT_EQ(journal, expected) << c.what;
    }
}

TEST(Review, FindsSkipChildrenOfAnObjectBeingDestroyed) {
    World world;
    auto& deer = world.createObject("deer");
    auto& antlers = world.createObject("antlers", &deer);
    antlers.setTag("Flesh");
    antlers.addComponent<Probe>();
    world.destroy(deer);

    // Only the deer was passed to destroy, and no tick has run. A lookup therefore has to check
    // the ancestors of a match, not just the match itself.
    EXPECT_EQ(world.find("antlers"), nullptr);
    EXPECT_EQ(world.find("deer/antlers"), nullptr);
    EXPECT_EQ(world.findWithTag("Flesh"), nullptr);
    std::vector<SceneObject*> all;
    world.findAllWithTag("Flesh", all);
    EXPECT_TRUE(all.empty());
    // Lookup by component type follows the same rule as lookup by name and tag.
    EXPECT_EQ(world.findComponent<Probe>(), nullptr);
}

TEST(Review, ChangeStampGrowsWhenReparentingMovesTheObject) {
    struct Case {
        const char* what;
        int oldParentMoves;
        int newParentMoves;  // -1: no new parent
    };
    // The numbers are picked so that counts can cancel out. If a stamp were the object's own
    // changes plus its parent's, detaching would lose 1 from the parent and gain 1 for the move,
    // ending where it began. The second case goes from 2 parent moves to 1 with the same result.
    const Case cases[] = {
        {"detached from a parent that moved once", 1, -1},
        {"moved to a parent that moved once less", 2, 1},
    };
    for (const Case& c : cases) {
        World world;
        auto& oldParent = world.createObject("old");
        auto& child = world.createObject("child", &oldParent);
        child.transform().setLocalPosition({0, 0, 1});
        SceneObject* newParent = c.newParentMoves >= 0 ? &world.createObject("new") : nullptr;
        // Adding i makes each call a real move, first to x = 5 and then to x = 6.
        for (int i = 0; i < c.oldParentMoves; ++i) oldParent.transform().setPosition({5.0f + i, 0, 0});
        // With -1 this loop does not run, so the null newParent is not dereferenced.
        for (int i = 0; i < c.newParentMoves; ++i) newParent->transform().setPosition({0, 3, 0});

        glm::vec3 before = child.transform().position();
        auto stamp = child.transform().changeStamp();
        // False keeps the local (0, 0, 1), so the world position jumps from (5, 0, 1) to (0, 0, 1)
        // in the first case and from (6, 0, 1) to (0, 3, 1) in the second.
        child.transform().setParent(newParent ? &newParent->transform() : nullptr, false);
        // Makes sure the object really moved, since otherwise the stamp check would prove nothing.
        ASSERT_NE(child.transform().position(), before) << c.what;
        EXPECT_NE(child.transform().changeStamp(), stamp) << c.what;
    }
}

namespace {

// Menu (0), Level (1, prepared in the background behind a gate), Other (2).
struct Scenes {
    // Atomic because the test thread writes it while the background preparation polls it. It
    // starts open, so tests that do not care about timing need not touch it.
    std::atomic<bool> gate{true};
    int levelBuilds = 0;
    int levelData = 0;

    // The Level callbacks hold a pointer to this object, so it must not be moved or destroyed
    // while they can still run.
    void addTo(World& world) {
        world.scenes().add({"Menu", {}, [](World& w, const std::shared_ptr<void>&) { w.createObject("MenuThing"); }});
        world.scenes().add({"Level",
                            [this](engine::LoadProgress&) -> std::shared_ptr<void> {
                                while (!gate.load()) std::this_thread::yield();
                                // The shared pointer still knows how to delete an int after it
                                // turns into a pointer to void. The build step has to cast back to
                                // that same type.
                                return std::make_shared<int>(17);
                            },
                            [this](World&, const std::shared_ptr<void>& prepared) {
                                ++levelBuilds;
                                // A value of -1 tells a build without prepared data from one that
                                // never ran, which leaves 0.
                                levelData = prepared ? *static_cast<int*>(prepared.get()) : -1;
                            }});
        world.scenes().add({"Other", {}, [](World& w, const std::shared_ptr<void>&) { w.createObject("OtherThing"); }});
    }
};

void waitPrepared(const engine::AsyncLoad& load) {
    while (load.progress() < 0.9f) std::this_thread::yield();
}

// Asks for another scene in the frame a background load is about to switch.
class LateLoader : public engine::Component {
    DH_COMPONENT(LateLoader)
public:
    void lateUpdate() override {
        // The flag keeps this to a single request, because the component may see more than one
        // frame with a load pending.
        if (!asked && world().scenes().loadPending()) {
            asked = true;
            world().scenes().load("Other");
        }
    }
    bool asked = false;
};

class LoadsOnDestroy : public engine::Component {
    DH_COMPONENT(LoadsOnDestroy)
public:
    void onDestroy() override { world().scenes().load("Menu"); }
};

}  // namespace

TEST(Review, APlainLoadSupersedesABackgroundLoadInFlight) {
    for (bool now : {false, true}) {
        World world;
        Scenes scenes;
        scenes.addTo(world);
        // The closed gate holds the Level in preparation, so the request for Other is sure to come
        // while it is in flight.
        scenes.gate = false;
        world.scenes().loadNow(0);
        auto load = world.scenes().loadAsync(1);
        runFrames(world, 3);
        // loadNow has switched when it returns, whereas load needs the end of a frame, hence the
        // extra tick in the other branch.
        if (now) {
            world.scenes().loadNow(2);
        } else {
            world.scenes().load(2);
            runFrames(world, 1);
        }
        EXPECT_EQ(world.scenes().activeName(), "Other");
        // Only now can the older load finish preparing. The frames after it give it the chance to
        // land, which it must not take.
        scenes.gate = true;
        waitPrepared(*load);
        runFrames(world, 5);
        EXPECT_EQ(world.scenes().activeName(), "Other") << (now ? "loadNow" : "load") << ": the newer request wins";
        EXPECT_EQ(scenes.levelBuilds, 0);
    }
}

TEST(Review, ALoadAskedInTheFrameABackgroundLoadLandsWins) {
    World world;
    Scenes scenes;
    scenes.addTo(world);
    world.scenes().loadNow(0);
    // Created after the Menu was loaded and not kept, so it leaves with the Menu when the switch
    // comes.
    world.createObject("loader").addComponent<LateLoader>();
    auto load = world.scenes().loadAsync(1);
    // Waiting without a tick leaves the finished load to be picked up by the coming frames, where
    // lateUpdate asks for Other.
    waitPrepared(*load);
    // The limit of 100 frames turns a switch that never comes into a failed check instead of a
    // hang.
    for (int i = 0; i < 100 && world.scenes().activeName() == "Menu"; ++i) {
        runFrames(world, 1);
        std::this_thread::yield();
    }
    runFrames(world, 5);
    EXPECT_EQ(world.scenes().activeName(), "Other");
    EXPECT_EQ(scenes.levelBuilds, 0) << "the level was built, with data " << scenes.levelData;
}

TEST(Review, ALoadAskedFromOnDestroyDuringASwitchKeepsTheNewScenesData) {
    World world;
    Scenes scenes;
    scenes.addTo(world);
    world.scenes().loadNow(0);
    // This object goes away as part of the switch to the Level, so its request for the Menu
    // arrives in the middle of that switch.
    world.createObject("leaving").addComponent<LoadsOnDestroy>();
    world.scenes().load(1);
    runFrames(world, 1);
    EXPECT_EQ(world.scenes().activeName(), "Level");
    // 17 is what the preparation returned. The request made during the switch must not clear or
    // replace that data before the build reads it.
    EXPECT_EQ(scenes.levelData, 17);
}

TEST(Review, TimedDestroyOfAKeptThingSurvivesASceneLoad) {
    for (bool component : {false, true}) {
        World world;
        Scenes scenes;
        scenes.addTo(world);
        world.scenes().loadNow(0);
        auto& kept = world.createObject("AdsManager");
        world.keepOnLoad(kept);
        auto& probe = kept.addComponent<Probe>();
        // The two pointers have different types with no common one for the conditional, so one is
        // cast to the base class and the other converts to match.
        Ref<engine::Object> target(component ? static_cast<engine::Object*>(&probe) : &kept);
        world.destroy(*target, 0.5f);
        world.scenes().load(2);
        // One frame is about 0.017 s, far from the 0.5 s delay, so a missing target here would be
        // the fault of the load and not the timer.
        runFrames(world, 1);
        ASSERT_TRUE(target) << "kept across the load";
        // A further second of frames goes well past the delay. The timer has to survive the load
        // along with the thing it belongs to.
        runFrames(world, 60);
        EXPECT_FALSE(target) << (component ? "component" : "object");
    }
}
