// What the store does with a file it did not expect: a damaged journal gives
// up its intact records and is kept aside; a folder or a file that is not a
// journal is refused and left untouched; a read-only file is only read; a
// symbolic link is followed; a record cut short by a crash is not damage.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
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

// The order matters: each key's value is its position counted from 1, and the tests count along as
// they walk this array.
const char* const kKeys[] = {"Alpha", "Bravo", "Charlie", "Delta"};

// The bytes of a healthy journal holding kKeys = 1, 2, 3, 4.
std::string healthyJournal() {
    ScratchFolder folder;
    {
        // The inner scope destroys the store before the file is read back, so the bytes are those
        // of a closed journal.
        auto store = PreferenceStore::openFile(folder / "prefs.journal");
        int value = 1;
        for (const char* key : kKeys) store->setInt(key, value++);
    }
    return prefs_test::readFile(folder / "prefs.journal");
}

// Log lines outlive a single test, so the ring is emptied before each one. Otherwise an error
// logged by an earlier test could satisfy or break a check here.
class QuietLog : public testing::Test {
protected:
    void SetUp() override {
        engine::log::setEchoToStderr(false);
        engine::log::clearRing();
    }
    void TearDown() override { engine::log::setEchoToStderr(true); }
};

// Flips a single bit, so the byte is sure to change while the length stays the same. The string is
// taken by value, which leaves the caller's copy whole, and at() throws if the offset is past the
// end.
std::string flipped(std::string bytes, std::size_t at) {
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x20);
    return bytes;
}

// The bytes come from a function so that the journal is built when the test runs, not while the
// program's globals are being set up. Keys missing from recovered are expected to be lost.
struct DamageCase {
    const char* name;
    std::function<std::string()> bytes;
    std::set<std::string> recovered;
};

// Must stay above kDamageCases, which copies it: globals in one source file are initialised from
// top to bottom.
const std::set<std::string> kAll(std::begin(kKeys), std::end(kKeys));

const DamageCase kDamageCases[] = {
    {"TruncatedHeader", [] { return healthyJournal().substr(0, 20); }, {}},
    {"FlippedMagicBit", [] { return flipped(healthyJournal(), 0); }, kAll},
    {"ChangedHeaderField", [] { return flipped(healthyJournal(), 8); }, kAll},
    {"CutInTheSecondRecord", [] { return healthyJournal().substr(0, 100); }, {"Alpha"}},
    {"FlippedBitInARecord",
     [] {
         // Turns the name into "BrAvo". The record has to be dropped, not recovered under the
         // altered name, which would make the logged count 4 instead of 3.
         const std::string good = healthyJournal();
         return flipped(good, good.find("Bravo") + 2);
     },
     {"Alpha", "Charlie", "Delta"}},
    {"OneByteCutFromTheZeroTail",
     [] {
         // No record is touched here. The wrong length alone must be reported as damage, with all
         // four values recovered.
         std::string good = healthyJournal();
         good.pop_back();
         return good;
     },
     kAll},
    {"BytesAppended", [] { return healthyJournal() + "appended"; }, kAll},
    {"ByteLostInTheFirstRecord",
     [] {
         // Losing one byte moves everything behind it forward by one. The three later records must
         // still be found at their shifted places.
         std::string good = healthyJournal();
         return good.erase(good.find("Alpha"), 1);
     },
     {"Bravo", "Charlie", "Delta"}},
};

class DamagedFile : public QuietLog, public testing::WithParamInterface<DamageCase> {};

// Opens a damaged journal, checks what was recovered, writes one new value, then checks the log,
// the copy kept aside and a second opening.
TEST_P(DamagedFile, GivesUpItsIntactRecordsAndIsKeptAside) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    const std::string bytes = GetParam().bytes();
    prefs_test::writeFile(file, bytes);
    {
        auto store = PreferenceStore::openFile(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->persistent());
        int value = 1;
        for (const char* key : kKeys) {
            // The value advances for lost keys too, so with Bravo lost, Charlie is still expected
            // to be 3. A lost key reads as the default of -1, which no stored value equals.
            const int expected = GetParam().recovered.count(key) ? value : -1;
            EXPECT_EQ(store->getInt(key, -1), expected) << key;
            ++value;
        }
        // Shows that the replacement journal takes writes; the value is looked for again after
        // reopening.
        store->setInt("Fresh", 1);
    }
    EXPECT_TRUE(engine::log::contains("[error] preferences: " + file.string() + " is damaged")) << "no error";
    // The count is only required when something was recovered, so the truncated header may be
    // reported in other words.
    EXPECT_TRUE(engine::log::contains("recovered " + std::to_string(GetParam().recovered.size()) + " values") ||
                GetParam().recovered.empty());

    const auto aside = prefs_test::entriesStartingWith(folder.path(), "prefs.journal.damaged-");
    // The assertion stops the test here when there is no copy, before aside[0] is read. The copy
    // must match the damaged input byte for byte.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(prefs_test::readFile(aside[0]), bytes);

    // The fresh file holds what was recovered and works from then on.
    engine::log::clearRing();
    // The ring was emptied just before, so an error found below can only come from this second
    // opening, which would mean the replacement was itself damaged.
    auto reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened->getInt("Fresh", 0), 1);
    for (const auto& key : GetParam().recovered) EXPECT_NE(reopened->getInt(key, -1), -1) << key;
    EXPECT_FALSE(engine::log::contains("[error]"));
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForeignCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// Each entry puts something at the journal's path that is not a journal. The FIFO is the delicate
// one: an ordinary blocking open for reading would wait for a writer that does not come, and the
// test would hang.
const ForeignCase kForeignCases[] = {
    {"Folder",
     [](const fs::path& f) {
         fs::create_directory(f);
         prefs_test::writeFile(f / "inside", "kept");
     }},
    {"TextFile", [](const fs::path& f) { prefs_test::writeFile(f, "my notes\nnot a journal\n"); }},
    {"RandomBytes",
     [](const fs::path& f) {
         // The fixed seed gives the same bytes in every run, so a failure can be repeated.
         std::mt19937 noise(7);
         std::string bytes(5000, '\0');
         for (char& c : bytes) c = static_cast<char>(noise());
         prefs_test::writeFile(f, bytes);
     }},
    {"Fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }},
};

// Everything in the folder, with the bytes of each regular file.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Only regular files are read. Reading the FIFO would block, and a folder has no bytes of
        // its own, so both get a fixed text instead.
        found[name] = entry.is_regular_file() ? prefs_test::readFile(entry.path()) : "(not a file)";
    }
    return found;
}

class ForeignFile : public QuietLog, public testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignFile, IsRefusedWithOneMessageAndLeftUntouched) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    GetParam().make(file);
    // Taken after the case has made its object, so the later comparison also catches extra files
    // left in the folder, such as a lock or a copy kept aside.
    const auto before = folderContents(folder.path());

    EXPECT_EQ(PreferenceStore::openFile(file), nullptr);
    EXPECT_EQ(folderContents(folder.path()), before);
    const auto lines = engine::log::recentLines();
    // Counts lines of every level, so one refusal may not add a warning or a second error.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[error] preferences: " + file.string()), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignFile, testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuietLog, AnEmptyFileStartsAFreshJournal) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    prefs_test::writeFile(file, "");
    // The temporary store is destroyed at the end of this statement, so the next line opens the
    // file afresh and reads what was saved.
    PreferenceStore::openFile(file)->setInt("Fresh", 3);
    EXPECT_EQ(PreferenceStore::openFile(file)->getInt("Fresh", 0), 3);
    EXPECT_FALSE(engine::log::contains("[error]"));
}

TEST_F(QuietLog, AnUnreadableFileIsKeptAside) {
    // File permissions do not stop root from reading, so the case could not be set up.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    const std::string original = healthyJournal();
    prefs_test::writeFile(file, original);
    fs::permissions(file, fs::perms::none);
    EXPECT_TRUE(PreferenceStore::openFile(file)->persistent());
    const auto aside = prefs_test::entriesStartingWith(folder.path(), "prefs.journal.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // The copy is as unreadable as the original was, so only its size can be compared. Asking for
    // the size needs no read permission on the file itself.
    EXPECT_EQ(fs::file_size(aside[0]), original.size());
}

TEST_F(QuietLog, AReadOnlyFileIsReadAndNeverChanged) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    const std::string original = healthyJournal();
    prefs_test::writeFile(file, original);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        auto store = PreferenceStore::openFile(file);
        EXPECT_EQ(store->getInt("Charlie", 0), 3);
        // The store still works, but only in memory: the 30 set below can be read back from it,
        // while the file must keep its old bytes.
        EXPECT_FALSE(store->persistent());
        store->setInt("Charlie", 30);
        EXPECT_EQ(store->getInt("Charlie", 0), 30);
    }
    EXPECT_TRUE(engine::log::contains("[warning] preferences: " + file.string() + " is read-only"));
    EXPECT_EQ(prefs_test::readFile(file), original);
    // The prefix ends in a dot, so the journal itself is not counted.
    EXPECT_TRUE(prefs_test::entriesStartingWith(folder.path(), "prefs.journal.").size() <= 1);  // the lock
}

TEST_F(QuietLog, ASymbolicLinkIsFollowedNotReplaced) {
    ScratchFolder folder;
    fs::create_directory(folder / "real");
    const fs::path target = folder / "real" / "prefs.journal";
    prefs_test::writeFile(target, healthyJournal());
    const fs::path link = folder / "prefs.journal";
    // A relative link target is resolved from the folder that holds the link, so this points to
    // the file in "real".
    fs::create_symlink("real/prefs.journal", link);
    {
        auto store = PreferenceStore::openFile(link);
        EXPECT_EQ(store->getInt("Alpha", 0), 1);
        // Enough writes for compactions, which rename a new journal into place.
        const std::string padding(100, 'p');
        // Each round replaces the same two values, so nearly everything written is soon out of
        // date. That amounts to over 2 MB of padding alone.
        for (int i = 0; i < 20000; ++i) {
            store->setString("Padding", padding + std::to_string(i));
            store->setInt("Counter", i);
            store->endFrame();
        }
        // Without at least one compaction the test would prove nothing about renaming. A rename
        // onto the link's own path would replace the link with a regular file.
        EXPECT_GE(store->compactionCount(), 1u);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    // Opened through the real path, which shows that the writes made through the link arrived
    // there. The last round stored 19999.
    EXPECT_EQ(PreferenceStore::openFile(target)->getInt("Counter", 0), 19999);
    EXPECT_FALSE(engine::log::contains("[error]"));
}

TEST_F(QuietLog, AHugeFileIsKeptAsideWithoutBeingRead) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    // A journal's header on a sparse file of 4 GiB.
    prefs_test::writeFile(file, healthyJournal());
    // The cast comes before the shift because 4 << 30 is 2^32, too large for a 32-bit int. The
    // added length reads as zeros.
    fs::resize_file(file, std::uintmax_t{4} << 30);
    auto store = PreferenceStore::openFile(file);
    EXPECT_TRUE(store->persistent());
    // Alpha's record is still intact near the start, but the file is put aside for its size alone,
    // so nothing is recovered from it.
    EXPECT_EQ(store->getInt("Alpha", -1), -1);
    EXPECT_TRUE(engine::log::contains("far more than any preferences journal"));
    EXPECT_EQ(prefs_test::entriesStartingWith(folder.path(), "prefs.journal.damaged-").size(), 1u);
}

TEST_F(QuietLog, TheFileIsReusedInPlace) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    // A file's inode number survives writing in place, whereas renaming a new file over the path
    // would bring in another one.
    auto inode = [&] {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_ino;
    };
    PreferenceStore::openFile(file)->setInt("Runs", 1);
    const auto first = inode();
    const auto size = fs::file_size(file);
    // Each run opens the file, adds one and closes it, taking Runs from 1 to 5. An unchanged size
    // means the new records went into room the file already had.
    for (int run = 2; run <= 5; ++run) {
        auto store = PreferenceStore::openFile(file);
        store->setInt("Runs", store->getInt("Runs", 0) + 1);
    }
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_EQ(PreferenceStore::openFile(file)->getInt("Runs", 0), 5);
}

// The function gets exactly the bytes of one valid record and spoils them in place, so the size
// stays as written.
struct TornCase {
    const char* name;
    // Spoils the copy of a record written past the end of the journal.
    std::function<void(std::span<char> record)> spoil;
};

// The first case keeps the front half and zeroes the rest, including the odd byte if there is one.
// The last sets the first four bytes to 0x7F, which as a 32-bit number is over two billion, far
// past the end of the file.
const TornCase kTornCases[] = {
    {"HalfWritten", [](std::span<char> r) { std::memset(r.data() + r.size() / 2, 0, r.size() - r.size() / 2); }},
    {"WrongChecksum", [](std::span<char> r) { r[5] = static_cast<char>(r[5] ^ 1); }},
    {"GarbageSize", [](std::span<char> r) { std::memset(r.data(), 0x7F, 4); }},
};

class TornTail : public QuietLog, public testing::WithParamInterface<TornCase> {};

TEST_P(TornTail, KeepsTheRecordsBeforeItAndNeverRevivesIt) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.journal";
    std::string bytes = healthyJournal();

    // Append a broken record after the last one, where a crash would leave it.
    const auto scanned = journal::scan(std::as_bytes(std::span(bytes)), [](const journal::Record&) {});
    // The test relies on a sound starting journal, because scanned.end must be the place right
    // after the last record.
    ASSERT_FALSE(scanned.damaged) << scanned.problem;
    alignas(8) char record[64] = {};
    const int32_t value = 5;
    // Builds a valid record first, so that the spoiling is the only thing wrong with it. The value
    // is passed as its four raw bytes.
    const std::size_t size = journal::writeRecord(reinterpret_cast<std::byte*>(record), journal::RecordType::Int,
                                                  "Late", std::as_bytes(std::span(&value, 1)));
    GetParam().spoil(std::span(record, size));
    // Overwrites as many bytes as it puts in, so the file keeps its length. Inserting them would
    // make it longer, which counts as damage, as in the BytesAppended case.
    bytes.replace(scanned.end, size, record, size);
    prefs_test::writeFile(file, bytes);

    {
        auto store = PreferenceStore::openFile(file);
        int expected = 1;
        for (const char* key : kKeys) EXPECT_EQ(store->getInt(key, -1), expected++) << key;
        // A torn record is treated as if it had not been written, even where only its checksum is
        // off.
        EXPECT_EQ(store->getInt("Late", -1), -1);
        // A shorter record where the torn one was: the torn bytes behind it
        // must not read as a record.
        store->setInt("A", 9);
    }
    // A crash in the middle of a write is expected, so it causes neither an error nor a copy kept
    // aside.
    EXPECT_FALSE(engine::log::contains("[error]"));
    EXPECT_TRUE(prefs_test::entriesStartingWith(folder.path(), "prefs.journal.damaged-").empty());
    engine::log::clearRing();
    auto reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened->getInt("A", 0), 9);
    // The first opening may mention the unfinished record, but the write of "A" must leave no
    // trace of it for the second. The ring was emptied in between to tell the two apart.
    EXPECT_FALSE(engine::log::contains("unfinished record"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TornTail, testing::ValuesIn(kTornCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
