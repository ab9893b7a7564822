/*
 * Tests the preference store from the outside: values go in through the setters and are read back
 * from the same store or from a new one opened on the same file. The parameterized rules run
 * against a file and against memory, to show that both answer alike. The file tests close a store
 * by ending its scope before they reopen the path, since a second store on a file still in use can
 * only read it. Small journal sizes bring on compactions and large-value cases quickly, and the
 * log ring shows errors that the values alone would not.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/prefs/journal_format.h"
#include "prefs_test_support.h"

namespace {

using engine::PreferenceStore;
using prefs_test::ScratchFolder;

// The reading rules hold the same with and without a file behind the store.
class PreferenceRules : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        store = GetParam() ? PreferenceStore::openFile(folder / "prefs.journal") : PreferenceStore::inMemory();
        // Without this check a file store that fell back to not saving could pass the rules
        // unnoticed.
        ASSERT_EQ(store->persistent(), GetParam());
    }
    // Declared before the store, so it is destroyed after it and the folder object outlives the
    // store that uses it.
    ScratchFolder folder;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceRules, MissingKeysReadAsTheMissingValue) {
    EXPECT_EQ(store->getInt("PlayerCoins", 0), 0);
    EXPECT_EQ(store->getInt("AutomaticFiringbool", 1), 1);
    EXPECT_EQ(store->getFloat("MusicValue", 1.0f), 1.0f);
    EXPECT_EQ(store->getString("CurrentWeapon", ""), "");
    EXPECT_EQ(store->getString("CurrentWeapon", "M1911"), "M1911");
    EXPECT_EQ(store->getStringView("CurrentWeapon", "none"), "none");
}

TEST_P(PreferenceRules, ReadsOfAnotherTypeGiveTheMissingValue) {
    store->setInt("AsInt", 7);
    store->setFloat("AsFloat", 2.5f);
    store->setString("AsText", "12");
    struct Case {
        const char* key;
        bool intReads, floatReads, textReads;
    };
    // The missing values (-1, -1.0 and "missing") differ from what is stored, so getting one back
    // means the read was refused. The text "12" must not be parsed as a number.
    for (const Case& c :
         {Case{"AsInt", true, false, false}, Case{"AsFloat", false, true, false}, Case{"AsText", false, false, true}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, -1) != -1, c.intReads);
        EXPECT_EQ(store->getFloat(c.key, -1.0f) != -1.0f, c.floatReads);
        EXPECT_EQ(store->getString(c.key, "missing") != "missing", c.textReads);
    }
}

// A key has one value whatever its type: writing text over an int removes the int rather than
// leaving both readable.
TEST_P(PreferenceRules, WritesReplaceAValueOfAnyType) {
    store->setInt("Key", 1);
    store->setString("Key", "text");
    EXPECT_EQ(store->getInt("Key", -1), -1);
    EXPECT_EQ(store->getString("Key", ""), "text");
    store->setFloat("Key", 0.25f);
    EXPECT_EQ(store->getString("Key", "gone"), "gone");
    EXPECT_EQ(store->getFloat("Key", 0.0f), 0.25f);
}

TEST_P(PreferenceRules, KeysAreCaseSensitiveAndMayHoldSpaces) {
    store->setInt("Frag Grenade", 1);
    store->setInt("frag grenade", 2);
    EXPECT_EQ(store->getInt("Frag Grenade", 0), 1);
    EXPECT_EQ(store->getInt("frag grenade", 0), 2);
    // Spaces are part of the key, so the spelling without one is a different key that was never
    // written.
    EXPECT_EQ(store->getInt("FragGrenade", 0), 0);
}

TEST_P(PreferenceRules, ClearDropsEveryKey) {
    store->setInt("PlayerCoins", 500);
    store->setString("CurrentWeapon", "Sniper");
    store->clear();
    EXPECT_EQ(store->getInt("PlayerCoins", 0), 0);
    EXPECT_EQ(store->getString("CurrentWeapon", ""), "");
    // A cleared store must still take writes, also to a key that it has just dropped.
    store->setInt("PlayerCoins", 200);
    EXPECT_EQ(store->getInt("PlayerCoins", 0), 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceRules, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

TEST(PreferenceFile, ValuesSurviveARestart) {
    ScratchFolder folder;
    const auto file = folder / "nested" / "deeper" / "prefs.journal";  // folders are created
    const std::string longText(100000, 'x');
    {
        auto store = PreferenceStore::openFile(file);
        ASSERT_TRUE(store->persistent());
        store->setInt("PlayerCoins", 210);
        store->setInt("LevelCompletes", -3);
        store->setFloat("DelayTime", -23255.0f);
        store->setFloat("GameSensitivityFinal", 3.5f);
        store->setString("CurrentWeapon", "Frag Grenade");
        // An empty text is a stored value; it is read back below with "missing" as the fallback to
        // tell it from an absent key.
        store->setString("Empty", "");
        store->setString("Long", longText);
        store->setString("", "empty key");
        // NaN compares unequal even to itself, so the read below tests it with isnan.
        store->setFloat("NotANumber", std::nanf(""));
        // Overwritten values keep only the last one.
        for (int i = 0; i < 100; ++i) store->setFloat("MusicValue", static_cast<float>(i) / 100.0f);
    }
    // The first store has gone out of scope by now, so this one reads what reached the file, not
    // memory.
    auto store = PreferenceStore::openFile(file);
    EXPECT_EQ(store->getInt("PlayerCoins", 0), 210);
    EXPECT_EQ(store->getInt("LevelCompletes", 0), -3);
    EXPECT_EQ(store->getFloat("DelayTime", 0.0f), -23255.0f);
    EXPECT_EQ(store->getFloat("GameSensitivityFinal", 0.0f), 3.5f);
    EXPECT_EQ(store->getString("CurrentWeapon", ""), "Frag Grenade");
    EXPECT_EQ(store->getString("Empty", "missing"), "");
    EXPECT_EQ(store->getString("Long", ""), longText);
    EXPECT_EQ(store->getString("", ""), "empty key");
    EXPECT_TRUE(std::isnan(store->getFloat("NotANumber", 0.0f)));
    // The last loop step wrote 99 / 100. The fallback of 1.0 would show a lost key.
    EXPECT_EQ(store->getFloat("MusicValue", 1.0f), 0.99f);
}

TEST(PreferenceFile, ClearSurvivesARestart) {
    ScratchFolder folder;
    const auto file = folder / "prefs.journal";
    {
        auto store = PreferenceStore::openFile(file);
        store->setInt("PlayerCoins", 500);
        store->setString("CurrentWeapon", "Sniper");
    }
    {
        // Clearing happens in a second session, so it has to cancel values that were loaded from
        // the file, not just ones written by the same store.
        auto store = PreferenceStore::openFile(file);
        store->clear();
        store->setInt("M1911", 1);
    }
    auto store = PreferenceStore::openFile(file);
    EXPECT_EQ(store->getInt("PlayerCoins", 0), 0);
    EXPECT_EQ(store->getString("CurrentWeapon", ""), "");
    EXPECT_EQ(store->getInt("M1911", 0), 1);
}

TEST(PreferenceFile, CompactionsKeepEveryValue) {
    ScratchFolder folder;
    const auto file = folder / "prefs.journal";
    // Expects the values of the last round, which is rounds - 1. After 60 rounds key 7 holds 7 *
    // 1000 + 59 = 7059, while DelayTime, written as round + 1 negated, holds -60. Rounds stay
    // below 1000, so an int from another key or an older round cannot match by chance.
    auto expectAll = [](const PreferenceStore& store, int rounds) {
        for (int k = 0; k < 300; ++k) {
            const std::string key = "Key " + std::to_string(k);
            ASSERT_EQ(store.getInt(key, -1), k * 1000 + rounds - 1) << key;
            ASSERT_EQ(store.getString(key + " name", ""), "name " + std::to_string(rounds - 1)) << key;
        }
        ASSERT_EQ(store.getFloat("DelayTime", 0.0f), -static_cast<float>(rounds));
    };
    constexpr int kRounds = 60;
    {
        // 60 rounds of 600 keyed writes are far more than 16 KiB can hold, so the journal has to
        // be compacted while the writes go on.
        auto store = PreferenceStore::openFile(file, {.minJournalBytes = 16 << 10});
        for (int round = 0; round < kRounds; ++round) {
            for (int k = 0; k < 300; ++k) {
                const std::string key = "Key " + std::to_string(k);
                store->setInt(key, k * 1000 + round);
                store->setString(key + " name", "name " + std::to_string(round));
            }
            store->setFloat("DelayTime", -static_cast<float>(round + 1));
            store->endFrame();
        }
        // Guards the test itself: without several compactions the checks after it would prove
        // little.
        EXPECT_GE(store->compactionCount(), 3u);
        expectAll(*store, kRounds);
    }
    // Checked again from the file, since the check above could be met by values held in memory.
    expectAll(*PreferenceStore::openFile(file), kRounds);
    // Nothing but the file and its lock is left behind.
    EXPECT_EQ(prefs_test::entriesStartingWith(folder.path(), "prefs.journal.next").size(), 0u);
}

TEST(PreferenceFile, AValueLargerThanTheJournalStillFits) {
    ScratchFolder folder;
    const auto file = folder / "prefs.journal";
    // 200 KiB against a 16 KiB minimum journal. The small writes on both sides show that making
    // room for it loses neither the earlier value nor the next one.
    const std::string big(200 << 10, 'b');
    {
        auto store = PreferenceStore::openFile(file, {.minJournalBytes = 16 << 10});
        store->setInt("Before", 1);
        store->setString("Big", big);
        store->setInt("After", 2);
        EXPECT_TRUE(store->persistent());
    }
    auto store = PreferenceStore::openFile(file);
    EXPECT_EQ(store->getInt("Before", 0), 1);
    EXPECT_EQ(store->getString("Big", ""), big);
    EXPECT_EQ(store->getInt("After", 0), 2);
}

// Large values fill journals faster than the flusher prepares spares: the
// writer must take a spare only when one of the right size is there (or wait
// for it), never find none and stop saving.
TEST(PreferenceFile, ABurstOfLargeWritesKeepsSaving) {
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ScratchFolder folder;
        const auto file = folder / "prefs.journal";
        engine::log::clearRing();
        {
            auto store = PreferenceStore::openFile(file, {.minJournalBytes = 16 << 10});
            for (int i = 0; i < 120; ++i) {
                // Sizes run from 1 to 98304 bytes; the + 1 rules out an empty text. The trial
                // number shifts the sequence: write 0 has 1 byte in trial 0 and 6426 in trial 1.
                const std::size_t size = static_cast<std::size_t>((i * 7919 + trial * 104729) % (96 << 10)) + 1;
                // Five keys are overwritten in turn, so the live data stays below 500 KB while the
                // journals keep filling with replaced values.
                store->setString("Big " + std::to_string(i % 5), std::string(size, static_cast<char>('a' + i % 26)));
                store->setInt("Count", i);
                if (i % 3 == 0) store->endFrame();
                // Checked after each pair of writes, so a failure names the first one at which
                // saving stopped.
                ASSERT_TRUE(store->persistent()) << "stopped saving at write " << i;
            }
        }
        EXPECT_FALSE(engine::log::contains("[error]"));
        // The last pass writes 119, so a smaller count would mean that the end of the burst never
        // reached the file.
        EXPECT_EQ(PreferenceStore::openFile(file)->getInt("Count", 0), 119);
    }
}

// Power-cut safety rests on the flusher syncing without being asked: the
// sync mark in the file (what a power cut would leave) catches up with a
// write on its own. The design period is half a second; the bound here is
// loose for loaded CI machines.
TEST(PreferenceFile, WritesAreSyncedWithoutAFlush) {
    ScratchFolder folder;
    const auto file = folder / "prefs.journal";
    auto store = PreferenceStore::openFile(file);
    store->setFloat("DelayTime", -1.0f);
    // Reads the file afresh while the store is still open, and ignores the records themselves: the
    // test needs just the two end marks.
    auto scanFile = [&] {
        const std::string bytes = prefs_test::readFile(file);
        return engine::prefs_journal::scan(std::as_bytes(std::span(bytes)), [](const auto&) {});
    };
    // The record must be in the file straight after the write. Otherwise both marks could be equal
    // with nothing written, and the wait below would pass at once.
    ASSERT_GT(scanFile().end, engine::prefs_journal::kHeaderBytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Leaves as soon as the sync mark catches up, or after three seconds; the final check tells
    // which of the two it was.
    while (scanFile().syncedEnd < scanFile().end && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto scanned = scanFile();
    EXPECT_EQ(scanned.syncedEnd, scanned.end);
}

TEST(PreferenceFile, ASecondProcessOnTheSameFileOnlyReadsIt) {
    ScratchFolder folder;
    const auto file = folder / "prefs.journal";
    auto first = PreferenceStore::openFile(file);
    first->setInt("PlayerCoins", 300);
    // The refusal is expected and logged, so it is kept off stderr; the ring still records it for
    // the check below.
    engine::log::setEchoToStderr(false);
    engine::log::clearRing();
    {
        // flock locks belong to the open file, so a second open in this
        // process is refused just as another process would be.
        auto second = PreferenceStore::openFile(file);
        EXPECT_FALSE(second->persistent());
        EXPECT_EQ(second->getInt("PlayerCoins", 0), 300);
        // Must not reach the file: the reopened store below still reads 300.
        second->setInt("PlayerCoins", 1);
    }
    engine::log::setEchoToStderr(true);
    EXPECT_TRUE(engine::log::contains("in use by another Deerhunt process"));
    // The first store must go on saving after the second was refused and closed.
    first->setInt("LevelCompletes", 4);
    // Closed before reopening, so that the last read comes from a store that is not competing for
    // the file.
    first.reset();
    auto reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened->getInt("PlayerCoins", 0), 300);
    EXPECT_EQ(reopened->getInt("LevelCompletes", 0), 4);
}

}  // namespace
