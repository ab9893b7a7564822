// Opening a preference file: refusing what is not ours, locking it, checking
// the journal in place, salvaging a damaged one, and starting a journal when
// there is none.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <span>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_store_impl.h"

namespace engine {

using prefs_journal::JournalFile;
using prefs_journal::JournalFlusher;
namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kSyncPeriod{500};

std::string errnoText(int error) {
    return std::strerror(error);
}

// The file a chain of symbolic links names: we write there, and the links stay.
fs::path followLinks(fs::path file) {
    // The bound ends a cycle of links. A dangling link yields its missing target, so a new file is
    // created there, not in place of the link.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
        const fs::path target = fs::read_symlink(file, ec);
        if (ec) return file;
        // A relative target counts from the folder of its link: /a/prefs pointing to b/p gives
        // /a/b/p.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// `fd` may be open for kinds other than Journal too, and probe() never closes it; the caller must.
// `problem` is filled for Unreadable and Huge only.
struct Probe {
    enum class Kind { Missing, Empty, Journal, Huge, Unreadable, Folder, Special, NotOurs };
    Kind kind = Kind::Missing;
    int fd = -1;
    std::size_t size = 0;
    bool writable = false;
    std::string problem;
};

// What is at `file`, judged by its type, its first bytes and its size alone:
// nothing is read whole before we know it is ours and of a sane size.
Probe probe(const fs::path& file) {
    Probe result;
    using Kind = Probe::Kind;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Only ENOENT means there is no file; with another error something may well be there, and
        // it must not pass for a first start.
        if (errno != ENOENT) {
            result.kind = Kind::Unreadable;
            result.problem = "it cannot be examined: " + errnoText(errno);
        }
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.kind = Kind::Folder;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.kind = Kind::Special;
        return result;
    }
    // A file without write permission is read-only for us too, even where
    // the system would let us write (root).
    result.writable = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    // O_NONBLOCK: something swapped in for the file since stat() must not hang us.
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (result.writable) {
        result.fd = ::open(file.c_str(), O_RDWR | kFlags);
        // On a read-only mount or without permission, the open below tries again for reading, so
        // the values can still be used.
        if (result.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) result.writable = false;
    }
    if (result.fd < 0) result.fd = ::open(file.c_str(), O_RDONLY | kFlags);
    // Type and size are taken again from the descriptor, because the path may name something else
    // than it did at stat().
    if (result.fd < 0 || ::fstat(result.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.kind = Kind::Unreadable;
        result.problem = "it cannot be opened: " + errnoText(errno);
        return result;
    }
    result.size = static_cast<std::size_t>(info.st_size);
    if (result.size == 0) {
        result.kind = Kind::Empty;
        return result;
    }
    std::array<std::byte, prefs_journal::kHeaderBytes> start{};
    const ssize_t got = ::pread(result.fd, start.data(), std::min(start.size(), result.size), 0);
    if (got <= 0) {
        result.kind = Kind::Unreadable;
        result.problem = "it cannot be read: " + errnoText(got < 0 ? errno : EIO);
        return result;
    }
    // Tested before the size, so that a huge foreign file is refused and left alone rather than
    // called damaged and moved aside.
    if (!prefs_journal::looksLikeJournal(std::span(start.data(), static_cast<std::size_t>(got)))) {
        result.kind = Kind::NotOurs;
        return result;
    }
    if (result.size > prefs_journal::kMaxFileBytes) {
        result.kind = Kind::Huge;
        result.problem =
            fmt::format("it is {} bytes long, far more than any preferences journal; it was not read", result.size);
        return result;
    }
    result.kind = Kind::Journal;
    return result;
}

// A whole journal file mapped for reading (and for appending in place).
struct Mapping {
    std::byte* base = nullptr;
    std::size_t size = 0;
    ~Mapping() {
        if (base) ::munmap(base, size);
    }
    std::span<const std::byte> bytes() const { return {base, size}; }
    std::byte* release() { return std::exchange(base, nullptr); }
};

bool map(const Probe& found, Mapping& mapping) {
    // PROT_WRITE on a shared mapping needs a descriptor opened for writing, or mmap fails with
    // EACCES. Empty files never get here; a zero length would fail as well.
    const int protection = PROT_READ | (found.writable ? PROT_WRITE : 0);
    void* base = ::mmap(nullptr, found.size, protection, MAP_SHARED, found.fd, 0);
    if (base == MAP_FAILED) return false;
    mapping.base = static_cast<std::byte*>(base);
    mapping.size = found.size;
    return true;
}

// Reads a damaged journal's intact records into `impl`; says what it found.
std::string salvageInto(std::span<const std::byte> bytes, PreferenceStore::Impl& impl) {
    // scan() has already applied the records it met before the damage, so salvage starts from
    // nothing.
    impl.values.clear();
    impl.liveBytes = 0;
    const auto salvaged = prefs_journal::salvage(bytes, [&](const prefs_journal::Record& r) { impl.apply(r); });
    // The counts differ when keys repeat: three records for one key and two for another give
    // "recovered 2 values from its 5 intact records".
    return fmt::format("recovered {} values from its {} intact records", impl.values.size(), salvaged.records);
}

// Renames a damaged file to "<file>.damaged-<unix time>".
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    fs::path aside = stem;
    // rename() would silently replace an existing file, so a free name is looked for: second and
    // third files within one second get "-2" and "-3". lstat() makes a dangling link count as
    // taken.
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
void removeStaleJournals(const fs::path& file) {
    std::error_code ec;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + ".next-";
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
    }
}

// -1 when another process holds the lock; otherwise the lock's descriptor
// (or -2 when no lock file can be made: then we go on without one).
int lock(const fs::path& file) {
    // The lock sits in a file of its own because a compaction renames a new journal over the old
    // one, and a lock on the old one would no longer cover the name.
    fs::path lockPath = file;
    lockPath += ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -2;
    // flock() is released when its descriptor closes, also when the process dies, so a leftover
    // .lock file blocks nobody.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? -1 : -2;
    }
    return fd;
}

bool noSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

}  // namespace

// Probes, locks, reads, and then either appends to the journal in place or installs a new one.
// Each way out that returns a store passes through store(), which moves impl away, so impl must
// not be used afterwards.
std::unique_ptr<PreferenceStore> PreferenceStore::openFile(const fs::path& requested,
                                                           const PreferenceStoreOptions& options) {
    auto impl = std::make_unique<Impl>();
    const fs::path file = followLinks(requested);
    impl->file = file;
    impl->options = options;
    impl->options.minJournalBytes =
        std::clamp<std::size_t>(options.minJournalBytes, 4096, prefs_journal::kMaxFileBytes);
    auto store = [&] { return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl))); };
    auto memoryOnly = [&](std::string_view reason) {
        log::error("preferences: {}: {}; changes are kept in memory only", file.string(), reason);
        return store();
    };

    Probe found = probe(file);
    struct CloseOnExit {
        // A reference, so that setting found.fd to -1 when the journal adopts it also cancels the
        // close here.
        int& fd;
        ~CloseOnExit() {
            if (fd >= 0) ::close(fd);
        }
    } closeFd{found.fd};

    using Kind = Probe::Kind;
    if (found.kind == Kind::Folder || found.kind == Kind::Special || found.kind == Kind::NotOurs) {
        const char* what = found.kind == Kind::Folder    ? "is a folder"
                           : found.kind == Kind::Special ? "is not a regular file"
                                                         : "is not a Deerhunt preferences file";
        log::error("preferences: {} {}; it was left untouched. Give --prefs the path of a preferences file",
                   requested.string(), what);
        return nullptr;
    }

    // The folder must exist before lock(), which creates its file in it.
    if (found.kind == Kind::Missing && file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return memoryOnly("cannot create its folder (" + ec.message() + ")");
    }

    // Taken before the journal is scanned, moved or replaced. A result of -1 is acted on only
    // after the scan, so a second process still gets the values; -2 goes on without a lock.
    impl->lockFd = lock(file);
    Mapping mapping;
    const bool mapped = found.kind == Kind::Journal && map(found, mapping);
    if (found.kind == Kind::Journal && !mapped) {
        found.kind = Kind::Unreadable;
        found.problem = "it cannot be mapped: " + errnoText(errno);
    }

    std::optional<std::string> damage;
    std::string recovered;
    if (mapped) {
        const auto scanned = prefs_journal::scan(mapping.bytes(), [&](const auto& record) { impl->apply(record); });
        if (scanned.damaged) {
            damage = scanned.problem;
            recovered = salvageInto(mapping.bytes(), *impl);
        } else if (scanned.tornTail) {
            log::warning(
                "preferences: {} ended in an unfinished record at offset {} (a crash while writing); "
                "kept the values before it",
                file.string(), scanned.tornAt);
        }
        if (impl->lockFd == -1) return memoryOnly("in use by another Deerhunt process; its values were read");
        if (!damage && found.writable) {
            // The usual start: go on appending to the file as it is.
            removeStaleJournals(file);
            // The journal takes over the descriptor and the mapping, so the guards above have
            // nothing left to release.
            impl->active = JournalFile::adopt(std::exchange(found.fd, -1), mapping.release(), found.size, scanned.end,
                                              scanned.syncedEnd);
            impl->saving = Impl::Saving::On;
            impl->flusher = std::make_unique<JournalFlusher>(file, impl->active, kSyncPeriod);
            // The file may already be more than half full from earlier runs.
            impl->askForSpareWhenHalfFull();
            return store();
        }
    } else if (found.kind == Kind::Huge || found.kind == Kind::Unreadable) {
        damage = found.problem;
    }
    // Past this point files are removed, renamed and created, which must not happen while another
    // process holds the lock and writes.
    if (impl->lockFd == -1) return memoryOnly("in use by another Deerhunt process");

    // Missing and Unreadable are let through because their `writable` may be false merely for
    // never having been set; they go on to a new journal.
    if (!found.writable && found.kind != Kind::Missing && !(found.kind == Kind::Unreadable && !mapped)) {
        log::warning("preferences: {} is read-only{}; its values were read, and changes are not saved", file.string(),
                     damage ? " and damaged (" + *damage + "; " + recovered + ")" : std::string());
        return store();
    }
    removeStaleJournals(file);
    if (damage) {
        std::string error;
        // The new journal takes this same name, so the damaged file has to leave it first.
        const auto aside = moveAside(file, error);
        if (!aside) {
            return memoryOnly(fmt::format("unusable ({}), and it could not be moved aside ({})", *damage, error));
        }
        log::error("preferences: {} is damaged ({}); {}kept it as {}", file.string(), *damage,
                   recovered.empty() ? "started with empty preferences and " : recovered + ", ", aside->string());
    }

    // A new journal: as large as we like, or as the free space allows.
    std::string error;
    int errorCode = 0;
    std::shared_ptr<JournalFile> journal;
    const std::size_t minimum = std::max<std::size_t>(impl->minimumCapacity(), 4096);
    // Halves the size while space is short, never below the minimum: 1048576 with a minimum of
    // 300000 tries 1048576, 524288 and then 300000. Other errors end the loop at once, since a
    // smaller file would not help.
    for (std::size_t size = std::max(impl->wantedCapacity(), minimum);; size = std::max(minimum, size / 2)) {
        journal = JournalFile::create(JournalFlusher::tempPathFor(file), size, error, &errorCode);
        if (journal || size == minimum || !noSpace(errorCode)) break;
    }
    if (journal) {
        impl->writeSnapshot(*journal);
        // Clears what a larger attempt may have left, so that a failed install ends in memory only
        // instead of passing for a full disk.
        errorCode = 0;
        if (!journal->installAs(file, error)) journal.reset();
    }
    if (!journal && !noSpace(errorCode)) return memoryOnly("cannot be written (" + error + ")");
    // Built even without a journal, because waitForSpace() asks it for a spare.
    impl->flusher = std::make_unique<JournalFlusher>(file, journal, kSyncPeriod);
    if (!journal) {
        impl->waitForSpace();
        return store();
    }
    impl->active = std::move(journal);
    impl->saving = Impl::Saving::On;
    return store();
}

}  // namespace engine
