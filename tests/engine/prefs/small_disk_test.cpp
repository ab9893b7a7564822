// On a disk with little room the store keeps its journal small, and when no
// journal fits at all it keeps the values in memory, tells the game once, and
// saves them as soon as there is room again.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "fake_disk.h"
#include "prefs_test_support.h"

namespace {

using engine::PreferenceStore;
namespace fs = std::filesystem;

class SmallDisk : public testing::Test {
protected:
    void SetUp() override {
        engine::log::setEchoToStderr(false);
        engine::log::clearRing();
    }
    void TearDown() override {
        fake_disk::stopWatching();
        engine::log::setEchoToStderr(true);
    }
    prefs_test::ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
};

// Frames until `done` holds or a few seconds pass (the flusher retries every half second).
template <typename Done>
bool runFramesUntil(PreferenceStore& store, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        store.endFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST_F(SmallDisk, TheJournalFitsTheRoomThereIs) {
    fake_disk::watch(folder.path(), 40 << 10);
    {
        auto store = PreferenceStore::openFile(file);  // wants 1 MiB
        ASSERT_TRUE(store->persistent());
        EXPECT_FALSE(store->storageFull());
        for (int i = 0; i < 3000; ++i) {
            store->setInt("DelayTime", i);
            store->endFrame();
        }
        EXPECT_TRUE(store->persistent());
        EXPECT_FALSE(store->takeStorageFullNotice());
    }
    EXPECT_LE(fs::file_size(file), std::uintmax_t{40} << 10);
    EXPECT_EQ(PreferenceStore::openFile(file)->getInt("DelayTime", 0), 2999);
    // A spare may fail for room while an old journal is still being unlinked
    // (logged, then retried); the values never stopped reaching the disk.
    EXPECT_FALSE(engine::log::contains("no room on the disk"));
}

TEST_F(SmallDisk, AFullDiskIsReportedOnceAndWaitedOut) {
    {
        auto store = PreferenceStore::openFile(file, {.minJournalBytes = 8 << 10});
        store->setInt("PlayerCoins", 200);
    }
    // Room for the journal there is, and not one byte more.
    fake_disk::watch(folder.path(), fs::file_size(file));
    auto store = PreferenceStore::openFile(file, {.minJournalBytes = 8 << 10});
    ASSERT_TRUE(store->persistent());
    int coins = 200;
    while (!store->storageFull() && coins < 5000) {
        store->setInt("PlayerCoins", ++coins);
        store->endFrame();
    }
    ASSERT_TRUE(store->storageFull());
    EXPECT_TRUE(store->takeStorageFullNotice());
    for (int i = 0; i < 100; ++i) {
        store->setInt("PlayerCoins", ++coins);
        store->endFrame();
    }
    EXPECT_EQ(store->getInt("PlayerCoins", 0), coins);
    EXPECT_FALSE(store->takeStorageFullNotice()) << "the player is told once";

    fake_disk::setCapacity(1 << 20);
    ASSERT_TRUE(runFramesUntil(*store, [&] { return !store->storageFull(); }));
    store->setInt("LevelCompletes", 3);
    store->flush();
    EXPECT_TRUE(store->persistent());
    store.reset();
    auto reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened->getInt("PlayerCoins", 0), coins);
    EXPECT_EQ(reopened->getInt("LevelCompletes", 0), 3);
}

TEST_F(SmallDisk, AFirstStartOnAFullDiskSavesOnceThereIsRoom) {
    fake_disk::watch(folder.path(), 0);
    auto store = PreferenceStore::openFile(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->storageFull());
    EXPECT_TRUE(store->takeStorageFullNotice());
    store->setInt("PlayerCoins", 200);
    fake_disk::setCapacity(1 << 20);
    ASSERT_TRUE(runFramesUntil(*store, [&] { return store->persistent(); }));
    store->flush();
    store.reset();
    EXPECT_EQ(PreferenceStore::openFile(file)->getInt("PlayerCoins", 0), 200);
}

}  // namespace
