/*
 * Runs a single background thread that syncs the live journal, installs filled spares over the
 * preferences file and creates new spares. Callers leave requests in fields guarded by mutex_ and
 * signal wake_; run() collects them in one locked step, works with the mutex released, then
 * publishes results and signals done_. Numbered tickets tell a blocked caller whether a pass that
 * began after its request has ended. A compaction takes a spare, hands it to install(), and calls
 * acknowledgeInstall() once the state reads Done or Failed.
 */
#include "engine/prefs/journal_flusher.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace engine::prefs_journal {

namespace {

constexpr std::size_t kSpareStep = 4096;

// Multiples of the step stay as they are: 4096 gives 4096, 4097 gives 8192.
std::size_t roundUpToStep(std::size_t bytes) {
    return (bytes + kSpareStep - 1) / kSpareStep * kSpareStep;
}

}  // namespace

JournalFlusher::JournalFlusher(std::filesystem::path file, std::shared_ptr<JournalFile> live,
                               std::chrono::milliseconds period)
    : file_(std::move(file)), period_(period), live_(std::move(live)) {
    // Started in the body, when the other members are initialised, because run() uses them at
    // once.
    thread_ = std::thread([this] { run(); });
}

JournalFlusher::~JournalFlusher() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the flusher cannot check its predicate, miss the change and then
        // sleep through the notification. A pass already running ends first; one more then sees
        // stop_ and handles a pending install.
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::filesystem::path JournalFlusher::tempPathFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    // Appended to the file name itself, so the temporary file lies in the same folder and the
    // later rename stays on one file system. Relaxed counting is enough, since only the number's
    // uniqueness matters.
    temp += ".next-" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
    return temp;
}

void JournalFlusher::requestSpare(std::size_t capacity, std::size_t minimum) {
    {
        std::lock_guard lock(mutex_);
        // Requests posted before the flusher wakes merge into one: 8192 and then 16384 ask for
        // 16384.
        spareWanted_ = std::max(spareWanted_, capacity);
        spareMinimum_ = std::max(spareMinimum_, minimum);
        ++spareRequests_;
    }
    wake_.notify_one();
}

std::shared_ptr<JournalFile> JournalFlusher::takeSpare(std::size_t minimum) {
    std::lock_guard lock(mutex_);
    if (!spare_ || spare_->capacity() < minimum) return nullptr;
    spareReady_.store(false, std::memory_order_release);
    // Moving leaves spare_ null, which keeps it in step with the flag cleared above.
    return std::move(spare_);
}

std::shared_ptr<JournalFile> JournalFlusher::waitForSpare(std::size_t capacity, std::size_t minimum) {
    std::unique_lock lock(mutex_);
    auto fits = [&] { return spare_ && spare_->capacity() >= minimum; };
    if (!fits()) {
        spareWanted_ = std::max(spareWanted_, capacity);
        spareMinimum_ = std::max(spareMinimum_, minimum);
        const std::uint64_t ticket = ++spareRequests_;
        wake_.notify_one();
        // Success alone cannot end this wait, since the attempt may fail. With ticket 5, a pass
        // that had collected request 4 ends with spareAttempts_ at 4 and the wait goes on; the
        // pass that collects 5 ends it either way.
        done_.wait(lock, [&] { return fits() || spareAttempts_ >= ticket; });
        if (!fits()) return nullptr;
    }
    spareReady_.store(false, std::memory_order_release);
    return std::move(spare_);
}

void JournalFlusher::install(std::shared_ptr<JournalFile> next) {
    {
        std::lock_guard lock(mutex_);
        toInstall_ = std::move(next);
        // Stored before the mutex is released: otherwise the flusher could finish first and its
        // Done would be overwritten by Pending.
        installState_.store(InstallState::Pending, std::memory_order_release);
    }
    wake_.notify_one();
}

// Needs an install() that has not been acknowledged yet, because Idle does not end the wait.
void JournalFlusher::waitForInstall() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] {
        const InstallState state = installState_.load(std::memory_order_acquire);
        return state == InstallState::Done || state == InstallState::Failed;
    });
}

void JournalFlusher::acknowledgeInstall() {
    installState_.store(InstallState::Idle, std::memory_order_release);
}

void JournalFlusher::retire(std::shared_ptr<JournalFile> file) {
    // No wake-up: the next period is soon enough to unmap it.
    std::lock_guard lock(mutex_);
    retired_.push_back(std::move(file));
}

void JournalFlusher::flush() {
    std::unique_lock lock(mutex_);
    // A pass already under way copied the older count, so it cannot complete this ticket; the sync
    // that counts starts after this call.
    const std::uint64_t ticket = ++flushWanted_;
    wake_.notify_one();
    done_.wait(lock, [&] { return flushDone_ >= ticket; });
}

void JournalFlusher::createSpare(std::size_t capacity, std::size_t minimum) {
    std::shared_ptr<JournalFile> old;
    {
        std::lock_guard lock(mutex_);
        if (spare_ && spare_->capacity() >= capacity) return;
        // The old spare goes in the same step as its flag, so no taker sees
        // "ready" without a spare behind it.
        old = std::move(spare_);
        spareReady_.store(false, std::memory_order_release);
    }
    // Released outside the mutex, as unmapping and deleting take time, and before the new file is
    // created, so that its disk space can be reused.
    old.reset();
    // As large as wanted; with little free space, as large as there is room
    // for, down to the least that holds a snapshot.
    minimum = roundUpToStep(std::max(minimum, kHeaderBytes + kSpareStep));
    capacity = std::max(roundUpToStep(capacity), minimum);
    std::string error;
    std::shared_ptr<JournalFile> spare;
    // Halves until a size succeeds or the minimum has been tried. From 40960 with minimum 8192 the
    // sizes are 40960, 20480, 12288 and 8192. Both bounds are whole steps and the minimum is at
    // least 8192, so the size reaches it exactly and the loop ends.
    for (std::size_t size = capacity;; size = std::max(minimum, roundUpToStep(size / 2))) {
        error.clear();
        spare = JournalFile::create(tempPathFor(file_), size, error);
        if (spare || size == minimum) break;
    }
    if (spare) {
        if (spareFailed_) log::info("preferences: {} can be written again", file_.string());
        spareFailed_ = false;
        retryWanted_ = retryMinimum_ = 0;
    } else {
        if (!spareFailed_) log::error("preferences: could not prepare a new journal for {}: {}", file_.string(), error);
        spareFailed_ = true;
        // Kept for run(), which repeats the request in later passes; only the flusher thread uses
        // these two, so they need no lock.
        retryWanted_ = capacity;
        retryMinimum_ = minimum;
    }
    std::lock_guard lock(mutex_);
    spare_ = std::move(spare);
    spareReady_.store(spare_ != nullptr, std::memory_order_release);
}

void JournalFlusher::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // A timeout starts a full pass too, which gives the periodic sync. Requests posted during
        // a pass make the predicate true at once, so they do not wait out a period.
        wake_.wait_for(lock, period_,
                       [&] { return stop_ || spareWanted_ != 0 || toInstall_ || flushWanted_ > flushDone_; });
        const bool stopping = stop_;
        const std::uint64_t ticket = flushWanted_;
        std::size_t spareWanted = std::exchange(spareWanted_, 0);
        std::size_t spareMinimum = std::exchange(spareMinimum_, 0);
        // Read in the same locked step as the request it numbers, so a later request is not
        // reported as attempted.
        const std::uint64_t spareTicket = spareRequests_;
        std::shared_ptr<JournalFile> install = std::move(toInstall_);
        std::vector<std::shared_ptr<JournalFile>> retired = std::move(retired_);
        // A moved-from vector has an unspecified content, so it is emptied explicitly.
        retired_.clear();
        std::shared_ptr<JournalFile> live = live_;
        lock.unlock();

        retired.clear();
        std::string error;
        // The live journal first: while a compaction is pending it holds every
        // write, so a flush is complete even if the install below fails.
        if (live && !live->sync(error)) {
            if (!syncFailed_) log::error("preferences: could not write {} to disk: {}", file_.string(), error);
            syncFailed_ = true;
        } else {
            syncFailed_ = false;
        }
        if (install) {
            error.clear();
            const bool ok = install->installAs(file_, error);
            if (!ok) {
                log::error("preferences: could not replace {} by its compacted journal: {}", file_.string(), error);
            }
            lock.lock();
            if (ok) live_ = install;
            installState_.store(ok ? InstallState::Done : InstallState::Failed, std::memory_order_release);
            lock.unlock();
            // Signalled here rather than at the end of the pass, so waitForInstall() does not also
            // wait for a spare to be created.
            done_.notify_all();
            if (ok) live = std::move(install);
        }
        if (spareWanted == 0 && retryWanted_ != 0) {
            // A disk that was full may have room now.
            spareWanted = retryWanted_;
            spareMinimum = retryMinimum_;
        }
        if (spareWanted != 0 && !stopping) createSpare(spareWanted, spareMinimum);
        // A clean exit leaves an exact sync mark on disk, not one a period old.
        if (stopping && live) live->syncHeader(error);

        lock.lock();
        flushDone_ = ticket;
        // Advances even when no spare could be made; that is how waitForSpare() learns of the
        // failure and returns null.
        spareAttempts_ = std::max(spareAttempts_, spareTicket);
        done_.notify_all();
        if (stopping) break;
    }
}

}  // namespace engine::prefs_journal
