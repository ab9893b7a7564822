// A killed game loses nothing it wrote: a child process writes a burst and
// reports each finished write through a pipe; it is killed with SIGKILL in the
// middle (often in the middle of a compaction, with a small journal), and
// every reported write must be in the file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdint>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PreferenceStore;

constexpr int kKeys = 50;

std::string keyFor(std::int32_t i) {
    return "k" + std::to_string(i % kKeys);
}

[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int report) {
    engine::log::setEchoToStderr(false);
    auto store = PreferenceStore::openFile(file, {.minJournalBytes = 16 << 10});
    for (std::int32_t i = 1;; ++i) {
        store->setInt(keyFor(i), i);
        store->setInt("counter", i);
        store->setString("text", std::to_string(i));
        if (i % 64 == 0) store->endFrame();
        if (::write(report, &i, sizeof i) != sizeof i) ::_exit(3);
    }
}

// Runs one writer, kills it once it has reported `killAfter` writes, and
// returns the last write it reported.
std::int32_t runAndKill(const std::filesystem::path& file, std::int32_t killAfter) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    // The parent has no store open (and so no thread) when it forks.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        writeUntilKilled(file, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::int32_t last = 0;
    std::int32_t reported = 0;
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
        last = reported;
        if (last >= killAfter) break;
    }
    ::kill(child, SIGKILL);
    // Reports already in the pipe were finished before the kill.
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;
    return last;
}

TEST(PreferenceKill, EveryReportedWriteSurvivesSigkill) {
    for (const std::int32_t killAfter : {300, 1500, 4000, 9000, 16000, 25000, 36000, 50000}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " writes");
        prefs_test::ScratchFolder folder;
        const auto file = folder / "prefs.journal";
        const std::int32_t last = runAndKill(file, killAfter);
        ASSERT_GE(last, killAfter);

        engine::log::clearRing();
        auto store = PreferenceStore::openFile(file);
        EXPECT_FALSE(engine::log::contains("[error]"));
        const std::int32_t counter = store->getInt("counter", 0);
        EXPECT_GE(counter, last);
        EXPECT_GE(std::stoi(store->getString("text", "0")), last);
        for (std::int32_t k = 0; k < kKeys; ++k) {
            // The newest write of key k that was reported, and what the file holds.
            const std::int32_t reportedLatest = last - ((last - k) % kKeys + kKeys) % kKeys;
            const std::int32_t stored = store->getInt(keyFor(k), -1);
            EXPECT_GE(stored, reportedLatest) << keyFor(k);
            // Key k is written just before the counter.
            EXPECT_LE(stored, counter + 1) << keyFor(k);
            EXPECT_EQ(stored % kKeys, k % kKeys) << keyFor(k);
        }
    }
}

}  // namespace
