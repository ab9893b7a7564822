/*
 * Checks how scenes replace one another: at the end of a frame, at once, or after preparation in
 * the background. A scene has an optional prepare step and a build step, and what the first
 * returns is handed to the second. The Level puts that number into a probe's counter, while
 * buildCount tells how often builds ran. Background loads finish only while the world is ticked,
 * so those tests tick in a bounded loop.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace coretest;
using engine::Ref;
using engine::SceneObject;
using engine::World;

namespace {

int buildCount = 0;  // statics live across loads, as the game's selected mission does

// With a null flag the Level prepares without waiting. Otherwise the flag must outlive the
// preparation, which polls it from another thread.
void addScenes(World& world, std::atomic<bool>* releasePrepare = nullptr) {
    world.scenes().add({"Menu", {}, [](World& w, const std::shared_ptr<void>&) {
                            ++buildCount;
                            w.createObject("MenuThing").addComponent<Probe>();
                        }});
    world.scenes().add({"Level",
                        [releasePrepare](engine::LoadProgress& progress) -> std::shared_ptr<void> {
                            progress.set(0.5f);
                            while (releasePrepare && !releasePrepare->load())
                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                            return std::make_shared<int>(17);
                        },
                        [](World& w, const std::shared_ptr<void>& prepared) {
                            ++buildCount;
                            auto& o = w.createObject("LevelThing");
                            o.addComponent<Probe>().counter = prepared ? *static_cast<int*>(prepared.get()) : -1;
                        }});
}

}  // namespace

TEST(SceneLoading, LoadSwitchesAtTheEndOfTheFrameAndKeepsKeptObjects) {
    World world;
    addScenes(world);
    // The count is shared by the tests in this file, so a test that checks it has to reset it
    // first.
    buildCount = 0;
    ASSERT_TRUE(world.scenes().loadNow(0));
    EXPECT_EQ(world.scenes().activeName(), "Menu");
    Ref<SceneObject> menuThing(world.find("MenuThing"));
    auto& kept = world.createObject("AdsManager");
    world.keepOnLoad(kept);
    // Not marked as kept itself. It has to survive because its parent does.
    auto& keptChild = world.createObject("child", &kept);

    ASSERT_TRUE(world.scenes().load("Level"));
    EXPECT_TRUE(menuThing) << "nothing changes before the frame ends";
    world.tick(0.016f);
    EXPECT_FALSE(menuThing);
    EXPECT_EQ(world.scenes().activeName(), "Level");
    EXPECT_EQ(world.scenes().activeIndex(), 1);
    EXPECT_NE(world.find("AdsManager"), nullptr);
    EXPECT_EQ(keptChild.parent(), &kept);
    auto* levelProbe = world.find("LevelThing")->getComponent<Probe>();
    EXPECT_EQ(levelProbe->counter, 17) << "the prepared data reaches the build";
    // The level clock restarts with the switch, and the frame that made the switch is not counted.
    EXPECT_DOUBLE_EQ(world.time().timeSinceLevelLoad, 0.0);

    Ref<SceneObject> levelThing(world.find("LevelThing"));
    ASSERT_TRUE(world.scenes().reloadActive());
    world.tick(0.016f);
    EXPECT_FALSE(levelThing) << "a reload builds fresh objects";
    EXPECT_NE(world.find("LevelThing"), nullptr);
    // One build of the Menu and two of the Level, the second from the reload.
    EXPECT_EQ(buildCount, 3);
    EXPECT_NE(world.find("AdsManager"), nullptr);
}

TEST(SceneLoading, UnknownScenesAreRefused) {
    World world;
    addScenes(world);
    EXPECT_FALSE(world.scenes().load(5));
    EXPECT_FALSE(world.scenes().load("Nowhere"));
    // A refused background load gives null instead of a load object, so callers have to check
    // before asking for progress.
    EXPECT_EQ(world.scenes().loadAsync(-1), nullptr);
    EXPECT_TRUE(engine::log::contains("Nowhere"));
}

TEST(SceneLoading, BackgroundLoadReportsProgressThenDone) {
    World world;
    std::atomic<bool> release{false};
    addScenes(world, &release);
    world.scenes().loadNow(0);
    auto load = world.scenes().loadAsync(1);
    ASSERT_NE(load, nullptr);
    // The preparation is still held back, so these ticks must neither finish the load nor touch
    // the Menu.
    for (int i = 0; i < 5; ++i) world.tick(0.016f);
    EXPECT_FALSE(load->isDone());
    EXPECT_LE(load->progress(), 0.9f);
    EXPECT_EQ(world.scenes().activeName(), "Menu") << "the old scene plays on while loading";
    release = true;
    // Sleeping gives the background thread time, and the limit of 200 rounds keeps a stuck load
    // from hanging the test.
    for (int i = 0; i < 200 && !load->isDone(); ++i) {
        world.tick(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeName(), "Level");
}

TEST(SceneLoading, TheNewestRequestWins) {
    World world;
    addScenes(world);
    world.scenes().loadNow(0);
    buildCount = 0;
    world.scenes().load(0);  // superseded by the background load below
    auto load = world.scenes().loadAsync(1);
    for (int i = 0; i < 200 && !load->isDone(); ++i) {
        world.tick(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    // One more frame gives a leftover request for the Menu the chance to show itself. It would
    // raise the count to 2.
    world.tick(0.016f);
    EXPECT_EQ(world.scenes().activeName(), "Level");
    EXPECT_EQ(buildCount, 1) << "the menu was not built again first";

    world.scenes().load(0);
    world.scenes().loadNow(1);  // a build now drops the plain request made before it
    // If the earlier request were still waiting, this tick would bring the Menu back.
    world.tick(0.016f);
    EXPECT_EQ(world.scenes().activeName(), "Level");
}
