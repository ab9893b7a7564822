// A power cut loses nothing that was synced before it. The fake disk records,
// at every sync call of a busy session (small journals, so compactions and
// their renames are frequent), what a power cut there could leave: synced
// bytes, old or new names, and unsynced pages written whole, torn or not at
// all. Each of those disks must open cleanly and hold every value that a
// flush() had confirmed before the cut.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "fake_disk.h"
#include "prefs_test_support.h"

namespace {

using engine::PreferenceStore;

constexpr int kKeys = 20;

std::string keyFor(int i) {
    return "k" + std::to_string(i % kKeys);
}

// A text whose length changes, so records straddle pages and sectors.
std::string textFor(int i) {
    return std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 300), 'x');
}

TEST(PowerCut, EverySyncedValueSurvivesACutAtAnySyncPoint) {
    engine::log::setEchoToStderr(false);
    std::vector<fake_disk::CutImage> cuts;
    {
        prefs_test::ScratchFolder folder;
        fake_disk::watch(folder.path(), std::size_t{1} << 30);
        fake_disk::startRecordingCuts(2026);
        {
            auto store = PreferenceStore::openFile(folder / "prefs.journal", {.minJournalBytes = 4096});
            for (int i = 1; i <= 1200; ++i) {
                store->setInt(keyFor(i), i);
                store->setInt("counter", i);
                store->setString("text", textFor(i));
                store->endFrame();
                if (i % 2 == 0) {
                    store->flush();
                    fake_disk::noteSynced(i);
                }
            }
        }
        cuts = fake_disk::stopRecordingCuts();
        fake_disk::stopWatching();
    }
    ASSERT_GE(cuts.size(), 1000u);
    RecordProperty("cut_points", static_cast<int>(cuts.size()));

    std::size_t checked = 0;
    for (std::size_t c = 0; c < cuts.size(); ++c) {
        const auto& cut = cuts[c];
        SCOPED_TRACE("cut " + std::to_string(c) + ", synced up to " + std::to_string(cut.syncedBefore));
        prefs_test::ScratchFolder disk;
        for (const auto& [name, bytes] : cut.files) prefs_test::writeFile(disk / name, bytes);
        engine::log::clearRing();
        auto store = PreferenceStore::openFile(disk / "prefs.journal");
        ASSERT_TRUE(store);
        ASSERT_FALSE(engine::log::contains("[error]")) << engine::log::recentLines().back();
        const int synced = static_cast<int>(cut.syncedBefore);
        const int counter = store->getInt("counter", 0);
        ASSERT_GE(counter, synced);
        const std::string text = store->getString("text", "0");
        ASSERT_GE(std::stoi(text), synced);
        ASSERT_EQ(text, textFor(std::stoi(text)));
        for (int k = 0; k < kKeys && synced > 0; ++k) {
            const int latestSynced = synced - ((synced - k) % kKeys + kKeys) % kKeys;
            if (latestSynced <= 0) continue;
            ASSERT_GE(store->getInt(keyFor(k), -1), latestSynced) << keyFor(k);
        }
        ++checked;
    }
    EXPECT_EQ(checked, cuts.size());
    engine::log::setEchoToStderr(true);
}

}  // namespace
