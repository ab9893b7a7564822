// Opening a preference file: locking it, reading and checking the journal,
// keeping a damaged file aside, and starting a fresh compacted journal.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_store_impl.h"

namespace engine {

using prefs_journal::JournalFile;
using prefs_journal::JournalFlusher;

namespace {

constexpr std::chrono::milliseconds kSyncPeriod{500};

struct Loaded {
    bool missing = false;
    std::optional<std::string> damage;
};

std::string errnoText(int error) {
    return std::strerror(error);
}

// Reads the whole file into `impl`. Never throws on any content.
Loaded load(const std::filesystem::path& file, PreferenceStore::Impl& impl) {
    Loaded result;
    // O_NONBLOCK: a FIFO in the file's place must not hang the game.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.missing = true;
        } else {
            result.damage = "it cannot be opened: " + errnoText(errno);
        }
        return result;
    }
    std::vector<std::byte> bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.damage = "it cannot be examined: " + errnoText(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.damage = "it is a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        result.damage = "it is not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > prefs_journal::kMaxFileBytes) {
        result.damage = fmt::format("it is too large ({} bytes)", info.st_size);
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.damage = "it cannot be read: " + errnoText(errno);
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (result.damage) return result;

    const auto scanned = prefs_journal::scan(bytes, [&](const prefs_journal::Record& record) { impl.apply(record); });
    if (scanned.damaged) {
        result.damage = scanned.problem;
        impl.values.clear();
        impl.liveBytes = 0;
    } else if (scanned.tornTail) {
        log::warning(
            "preferences: {} ended in an unfinished record at offset {} (a crash while writing); "
            "kept the values before it",
            file.string(), scanned.tornAt);
    }
    return result;
}

// Renames a damaged file (or folder) to "<file>.damaged-<unix time>".
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = stem;
    for (int n = 2; n < 1000; ++n) {
        struct stat info {};
        if (::lstat(aside.c_str(), &info) != 0 && errno == ENOENT) break;
        aside = stem + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        error = errnoText(errno);
        return std::nullopt;
    }
    return aside;
}

// Compactions that a crash interrupted leave "<file>.next-N"; the file itself
// always holds everything, so they can go.
void removeStaleJournals(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string prefix = file.filename().string() + ".next-";
    std::filesystem::directory_iterator it(dir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(it->path(), ec);
    }
}

// -1 when another process holds the lock; otherwise the lock's descriptor
// (or -2 when no lock file can be made: then we go on without one).
int lock(const std::filesystem::path& file) {
    std::filesystem::path lockPath = file;
    lockPath += ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -2;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? -1 : -2;
    }
    return fd;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::openFile(const std::filesystem::path& file,
                                                           const PreferenceStoreOptions& options) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->options = options;
    impl->options.minJournalBytes =
        std::clamp<std::size_t>(options.minJournalBytes, 4096, prefs_journal::kMaxFileBytes);
    auto memoryOnly = [&](std::string_view reason) {
        log::error("preferences: {}: {}; changes are kept in memory only", file.string(), reason);
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    };

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return memoryOnly("cannot create its folder (" + ec.message() + ")");

    impl->lockFd = lock(file);
    if (impl->lockFd == -1) {
        const Loaded loaded = load(file, *impl);
        if (loaded.damage) {
            return memoryOnly("in use by another Deerhunt process, and unusable (" + *loaded.damage + ")");
        }
        return memoryOnly("in use by another Deerhunt process; its values were read");
    }

    removeStaleJournals(file);
    const Loaded loaded = load(file, *impl);
    if (loaded.damage) {
        std::string error;
        const auto aside = moveAside(file, error);
        if (!aside) {
            impl->values.clear();
            impl->liveBytes = 0;
            return memoryOnly(
                fmt::format("unusable ({}), and it could not be moved aside ({})", *loaded.damage, error));
        }
        log::error("preferences: {} is unusable ({}); kept it as {} and started with empty preferences", file.string(),
                   *loaded.damage, aside->string());
    }

    std::string error;
    auto journal = JournalFile::create(JournalFlusher::tempPathFor(file), impl->wantedCapacity(), error);
    if (journal) impl->writeSnapshot(*journal);
    if (!journal || !journal->installAs(file, error)) return memoryOnly("cannot be written (" + error + ")");
    impl->active = journal;
    impl->flusher = std::make_unique<JournalFlusher>(file, std::move(journal), kSyncPeriod);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

}  // namespace engine
