// A damaged preferences file never stops the game: it is kept aside, an error
// names it, and the store starts empty. A record cut short by a crash is not
// damage.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <random>
#include <span>

#include "engine/log/log.h"
#include "engine/prefs/journal_format.h"
#include "engine/prefs/preference_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PreferenceStore;
using prefs_test::ScratchFolder;
namespace fs = std::filesystem;
namespace journal = engine::prefs_journal;

const char* const kKeys[] = {"Alpha", "Bravo", "Charlie", "Delta"};

// The bytes of a healthy journal holding kKeys = 1, 2, 3, 4.
std::string healthyJournal() {
    ScratchFolder folder;
    {
        auto store = PreferenceStore::openFile(folder / "prefs.journal");
        int value = 1;
        for (const char* key : kKeys) store->setInt(key, value++);
    }
    return prefs_test::readFile(folder / "prefs.journal");
}

class QuietLog : public testing::Test {
protected:
    void SetUp() override {
        engine::log::setEchoToStderr(false);
        engine::log::clearRing();
    }
    void TearDown() override { engine::log::setEchoToStderr(true); }
};

using AsideCheck = std::function<void(const fs::path& aside)>;

struct DamageCase {
    const char* name;
    // Puts the damaged thing at `file`; returns how to check what was kept aside.
    std::function<AsideCheck(const fs::path& file)> make;
};

std::string flipped(std::string bytes, std::size_t at) {
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x20);
    return bytes;
}

AsideCheck placed(const fs::path& file, std::string bytes) {
    prefs_test::writeFile(file, bytes);
    return [bytes](const fs::path& aside) { EXPECT_EQ(prefs_test::readFile(aside), bytes); };
}

const DamageCase kDamageCases[] = {
    {"EmptyFile", [](const fs::path& f) { return placed(f, ""); }},
    {"TruncatedHeader", [](const fs::path& f) { return placed(f, healthyJournal().substr(0, 20)); }},
    {"BadMagic", [](const fs::path& f) { return placed(f, flipped(healthyJournal(), 0)); }},
    {"ChangedHeaderField", [](const fs::path& f) { return placed(f, flipped(healthyJournal(), 8)); }},
    {"TruncatedJournal", [](const fs::path& f) { return placed(f, healthyJournal().substr(0, 100)); }},
    {"CorruptedRecordBeforeTheTail",
     [](const fs::path& f) {
         const std::string good = healthyJournal();
         return placed(f, flipped(good, good.find("Bravo") + 2));
     }},
    {"RandomGarbage",
     [](const fs::path& f) {
         std::mt19937 noise(7);
         std::string bytes(5000, '\0');
         for (char& c : bytes) c = static_cast<char>(noise());
         return placed(f, bytes);
     }},
    {"FolderInstead",
     [](const fs::path& f) {
         fs::create_directory(f);
         prefs_test::writeFile(f / "inside", "kept");
         return AsideCheck([](const fs::path& aside) { EXPECT_EQ(prefs_test::readFile(aside / "inside"), "kept"); });
     }},
    {"FifoInstead",
     [](const fs::path& f) {
         ::mkfifo(f.c_str(), 0644);
         return AsideCheck([](const fs::path& aside) { EXPECT_TRUE(fs::is_fifo(aside)); });
     }},
};

class DamagedFile : public QuietLog, public testing::WithParamInterface<DamageCase> {};

// What every damaged case must show.
void expectDamageHandled(const fs::path& folder, const fs::path& file, const AsideCheck& checkAside) {
    {
        auto store = PreferenceStore::openFile(file);
        EXPECT_TRUE(store->persistent());
        for (const char* key : kKeys) EXPECT_EQ(store->getInt(key, -1), -1) << key;
        store->setInt("Fresh", 1);
    }
    EXPECT_TRUE(engine::log::contains("[error] preferences: " + file.string())) << "no error names the file";

    const auto aside = prefs_test::entriesStartingWith(folder, "prefs.journal.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    checkAside(aside[0]);

    // The fresh file works from then on.
    engine::log::clearRing();
    auto reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened->getInt("Fresh", 0), 1);
    EXPECT_FALSE(engine::log::contains("[error]"));
}

TEST_P(DamagedFile, IsKeptAsideLoggedAndReplacedByAnEmptyStore) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    expectDamageHandled(folder.path(), file, GetParam().make(file));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuietLog, AnUnreadableFileIsKeptAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    const std::string original = healthyJournal();
    prefs_test::writeFile(file, original);
    fs::permissions(file, fs::perms::none);
    expectDamageHandled(folder.path(), file,
                        [&](const fs::path& aside) { EXPECT_EQ(fs::file_size(aside), original.size()); });
}

struct TornCase {
    const char* name;
    // Spoils the copy of a record written past the end of the journal.
    std::function<void(std::span<char> record)> spoil;
};

const TornCase kTornCases[] = {
    {"HalfWritten", [](std::span<char> r) { std::memset(r.data() + r.size() / 2, 0, r.size() - r.size() / 2); }},
    {"WrongChecksum", [](std::span<char> r) { r[5] = static_cast<char>(r[5] ^ 1); }},
    {"GarbageSize", [](std::span<char> r) { std::memset(r.data(), 0x7F, 4); }},
};

class TornTail : public QuietLog, public testing::WithParamInterface<TornCase> {};

TEST_P(TornTail, KeepsTheRecordsBeforeIt) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    std::string bytes = healthyJournal();

    // Append a broken record after the last one, where a crash would leave it.
    const auto scanned = journal::scan(std::as_bytes(std::span(bytes)), [](const journal::Record&) {});
    ASSERT_FALSE(scanned.damaged) << scanned.problem;
    alignas(8) char record[64] = {};
    const int32_t value = 5;
    const std::size_t size = journal::writeRecord(reinterpret_cast<std::byte*>(record), journal::RecordType::Int,
                                                  "Late", std::as_bytes(std::span(&value, 1)));
    GetParam().spoil(std::span(record, size));
    bytes.replace(scanned.end, size, record, size);
    prefs_test::writeFile(file, bytes);

    auto store = PreferenceStore::openFile(file);
    int expected = 1;
    for (const char* key : kKeys) EXPECT_EQ(store->getInt(key, -1), expected++) << key;
    EXPECT_EQ(store->getInt("Late", -1), -1);
    EXPECT_FALSE(engine::log::contains("[error]"));
    EXPECT_TRUE(prefs_test::entriesStartingWith(folder.path(), "prefs.journal.damaged-").empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TornTail, testing::ValuesIn(kTornCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
