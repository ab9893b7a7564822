#pragma once
// The preference store's background thread. It does every file operation
// after opening, so the main thread never waits for the disk:
//   - every period, msync of the live journal (a power cut loses at most one
//     period plus the time of that msync);
//   - on request, creates the spare journal that the next compaction fills,
//     as large as wanted or as large as the free space allows, and keeps
//     trying every period while the disk has no room for one;
//   - installs a filled spare over the preferences file (msync, rename, fsync
//     of the folder);
//   - unmaps and closes journals the main thread no longer uses.
// The main thread polls its results with relaxed atomics (no syscall) and
// blocks only in flush(), at exit, or when a journal is full before the
// compaction that relieves it is installed.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/prefs/journal_file.h"

namespace engine::prefs_journal {

class JournalFlusher {
public:
    enum class InstallState { Idle, Pending, Done, Failed };

    // `live` may be null: a store that could not create its first journal
    // waits for a spare like any compaction.
    JournalFlusher(std::filesystem::path file, std::shared_ptr<JournalFile> live, std::chrono::milliseconds period);
    ~JournalFlusher();  // installs what is pending, syncs, joins
    JournalFlusher(const JournalFlusher&) = delete;
    JournalFlusher& operator=(const JournalFlusher&) = delete;

    // Asks for a spare of `capacity` bytes, or at least `minimum` when the
    // disk has less room. Repeated every period until one exists.
    void requestSpare(std::size_t capacity, std::size_t minimum);
    // True while a spare is waiting (a hint: takeSpare decides).
    bool spareReady() const { return spareReady_.load(std::memory_order_acquire); }
    // The spare if there is one of at least `minimum` bytes, else null. The
    // check and the taking are one step: the flusher cannot swap the spare
    // in between.
    std::shared_ptr<JournalFile> takeSpare(std::size_t minimum);
    // Blocks until a spare of at least `minimum` bytes exists (and takes it)
    // or an attempt made after this call failed (null).
    std::shared_ptr<JournalFile> waitForSpare(std::size_t capacity, std::size_t minimum);

    // Hands a filled spare over to replace the preferences file. Until the
    // state reads Done, the main thread keeps writing to both journals.
    void install(std::shared_ptr<JournalFile> next);
    InstallState installState() const { return installState_.load(std::memory_order_acquire); }
    void waitForInstall();
    void acknowledgeInstall();  // back to Idle after Done or Failed

    // Unmapping (a syscall) happens on the flusher thread.
    void retire(std::shared_ptr<JournalFile> file);

    // Blocks until everything appended before the call is on disk.
    void flush();

    // Unique temporary names beside the preferences file.
    static std::filesystem::path tempPathFor(const std::filesystem::path& file);

private:
    void run();
    void createSpare(std::size_t capacity, std::size_t minimum);

    const std::filesystem::path file_;
    const std::chrono::milliseconds period_;

    std::mutex mutex_;
    std::condition_variable wake_;  // flusher waits
    std::condition_variable done_;  // main thread waits
    bool stop_ = false;
    std::shared_ptr<JournalFile> live_;  // synced every period
    std::size_t spareWanted_ = 0;
    std::size_t spareMinimum_ = 0;
    std::uint64_t spareRequests_ = 0;  // tickets, so a waiter knows its attempt ran
    std::uint64_t spareAttempts_ = 0;
    std::size_t retryWanted_ = 0;  // flusher thread: a spare that failed for lack of room
    std::size_t retryMinimum_ = 0;
    std::shared_ptr<JournalFile> spare_;
    std::shared_ptr<JournalFile> toInstall_;
    std::vector<std::shared_ptr<JournalFile>> retired_;
    std::uint64_t flushWanted_ = 0;
    std::uint64_t flushDone_ = 0;
    std::atomic<bool> spareReady_{false};
    std::atomic<InstallState> installState_{InstallState::Idle};
    bool syncFailed_ = false;   // flusher thread: log a failing disk once, not every period
    bool spareFailed_ = false;  // flusher thread: the same for spares

    std::thread thread_;
};

}  // namespace engine::prefs_journal
