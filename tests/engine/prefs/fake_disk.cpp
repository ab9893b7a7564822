/*
 * Defines the C functions mmap, munmap, msync, fsync and posix_fallocate, so calls from the
 * program land here first and go on to the real ones found through dlsym. They share one State:
 * mmap and munmap track which memory holds a file's bytes, and msync and fsync copy those bytes,
 * or the folder's names, into the durable record. A cut image is built from the durable record and
 * the current contents, once before and once after such a sync. Files are followed by inode, so a
 * rename does not lose their history. Nothing is tracked until watch() has set the folder.
 */
#include "fake_disk.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

namespace fake_disk {
namespace {

namespace fs = std::filesystem;

template <typename F>
F real(const char* name) {
    // dlsym returns an object pointer; copying its bytes gives a function pointer without a cast
    // between the two kinds, which needs both to be the same size.
    static_assert(sizeof(F) == sizeof(void*));
    void* symbol = ::dlsym(RTLD_NEXT, name);
    F f;
    std::memcpy(&f, &symbol, sizeof f);
    return f;
}

struct Mapped {
    ino_t inode;
    std::size_t length;
};

struct State {
    // Recursive, so a hooked call reached again on the thread that already holds the lock does not
    // deadlock.
    std::recursive_mutex mutex;
    // Atomic because the hooks test it before taking the lock, which keeps calls made while not
    // watching free of it.
    std::atomic<bool> watching{false};
    std::string folder;  // with a trailing '/'
    std::size_t capacity = 0;

    bool recording = false;
    std::mt19937_64 random;
    std::atomic<std::int64_t> synced{0};
    // Keyed by the address mmap returned, so munmap finds an entry only when given that same base.
    std::map<const std::byte*, Mapped> mappings;
    std::map<ino_t, std::string> durable;       // bytes a power cut keeps
    std::map<ino_t, std::string> lastContent;   // of files no longer mapped
    std::map<std::string, ino_t> durableNames;  // as of the last folder fsync
    std::vector<CutImage> images;
    // One open descriptor per file seen, so no inode number is freed and given
    // to a new file while the old one's name may still be the durable one.
    std::map<ino_t, int> held;
};

State& state() {
    static State s;
    return s;
}

// The duplicate is made at the first sight of an inode and keeps it alive even after its last name
// is gone. A failed dup leaves -1, which stopWatching skips.
void hold(int fd, ino_t inode) {
    State& s = state();
    if (!s.held.contains(inode)) s.held[inode] = ::dup(fd);
}

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::error_code ec;
    return fs::read_symlink(link, ec).string();
}

bool inFolder(const std::string& path) {
    const State& s = state();
    // The trailing slash keeps /tmp/ab/f out of the folder /tmp/a/. The second test accepts the
    // folder itself, which is what fsync on a directory descriptor resolves to.
    return path.rfind(s.folder, 0) == 0 || path + "/" == s.folder;
}

std::map<std::string, ino_t> currentNames() {
    std::map<std::string, ino_t> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(state().folder, ec)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names[entry.path().filename().string()] = info.st_ino;
        }
    }
    return names;
}

// The bytes in the page cache now.
std::string currentContent(ino_t inode, const std::string& name) {
    // The inode is looked up before the name is opened, because a durable name may since have been
    // renamed over and would then lead to another file's bytes.
    State& s = state();
    for (const auto& [base, mapped] : s.mappings) {
        if (mapped.inode == inode) return std::string(reinterpret_cast<const char*>(base), mapped.length);
    }
    if (auto it = s.lastContent.find(inode); it != s.lastContent.end()) return it->second;
    std::string bytes;
    const int fd = ::open((s.folder + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
    }
    return bytes;
}

// The caller must hold the lock. Outside a recording this draws no random numbers, so the seeded
// sequence starts with the first recorded cut.
void recordCut() {
    State& s = state();
    if (!s.recording) return;
    CutImage image;
    image.syncedBefore = s.synced.load();
    const auto current = currentNames();
    // When a rename or a new file is not yet durable, a coin toss picks the old or the new set of
    // names as a whole, never a mix of both.
    const auto& names = (current != s.durableNames && s.random() % 2) ? current : s.durableNames;
    constexpr std::size_t kPage = 4096, kSector = 512;
    for (const auto& [name, inode] : names) {
        const std::string now = currentContent(inode, name);
        const auto found = s.durable.find(inode);
        // A file that was never synced starts as zeros, and one that grew since its last sync gets
        // zeros in the new part; unsynced pages are then laid over that.
        std::string bytes = found != s.durable.end() ? found->second : std::string(now.size(), '\0');
        bytes.resize(now.size(), '\0');
        for (std::size_t page = 0; page < bytes.size(); page += kPage) {
            const std::size_t end = std::min(bytes.size(), page + kPage);
            if (std::memcmp(bytes.data() + page, now.data() + page, end - page) == 0) continue;
            // Of the pages that differ, rolls 0 to 4 lose the page, 5 to 7 write it whole, and 8
            // or 9 tear it, with an even chance for each sector.
            const auto roll = s.random() % 10;
            if (roll < 5) continue;  // the page never reached the disk
            for (std::size_t sector = page; sector < end; sector += kSector) {
                // Whole page written, or torn: some of its sectors only.
                if (roll < 8 || s.random() % 2) {
                    const std::size_t to = std::min(end, sector + kSector);
                    bytes.replace(sector, to - sector, now, sector, to - sector);
                }
            }
        }
        image.files[name] = std::move(bytes);
    }
    s.images.push_back(std::move(image));
}

}  // namespace

void watch(const std::filesystem::path& folder, std::size_t capacityBytes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The canonical path has its symbolic links resolved, as the paths read from /proc/self/fd do,
    // so the prefix test in inFolder can match.
    s.folder = fs::canonical(folder).string() + "/";
    s.capacity = capacityBytes;
    // Names already present when watching starts count as durable.
    s.durableNames = currentNames();
    s.watching = true;
}

void setCapacity(std::size_t capacityBytes) {
    std::lock_guard lock(state().mutex);
    state().capacity = capacityBytes;
}

void stopWatching() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.watching = false;
    s.recording = false;
    s.mappings.clear();
    s.durable.clear();
    s.lastContent.clear();
    s.durableNames.clear();
    // Closed after the maps are cleared, since closing may free inode numbers that the maps use as
    // keys.
    for (const auto& [inode, fd] : s.held)
        if (fd >= 0) ::close(fd);
    s.held.clear();
}

void startRecordingCuts(std::uint64_t seed) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The same seed with the same sequence of calls and contents gives the same images.
    s.random.seed(seed);
    s.synced = 0;
    s.images.clear();
    s.recording = true;
}

void noteSynced(std::int64_t value) {
    state().synced.store(value);
}

std::vector<CutImage> stopRecordingCuts() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.recording = false;
    return std::move(s.images);
}

}  // namespace fake_disk

using fake_disk::state;

extern "C" {

void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset) noexcept {
    static const auto next = fake_disk::real<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
    void* result = next(addr, length, prot, flags, fd, offset);
    auto& s = state();
    // Anonymous mappings come with fd -1 and have no file to track.
    if (fd >= 0 && result != MAP_FAILED && s.watching) {
        std::lock_guard lock(s.mutex);
        struct stat info {};
        if (fake_disk::inFolder(fake_disk::pathOf(fd)) && ::fstat(fd, &info) == 0) {
            s.mappings[static_cast<const std::byte*>(result)] = {info.st_ino, length};
            fake_disk::hold(fd, info.st_ino);
        }
    }
    return result;
}

int munmap(void* addr, size_t length) noexcept {
    static const auto next = fake_disk::real<int (*)(void*, size_t)>("munmap");
    auto& s = state();
    if (s.watching) {
        std::lock_guard lock(s.mutex);
        if (auto it = s.mappings.find(static_cast<const std::byte*>(addr)); it != s.mappings.end()) {
            // Copied before the real munmap, after which this memory can no longer be read. A
            // later cut or fsync takes the file's bytes from this copy.
            s.lastContent[it->second.inode] = std::string(static_cast<const char*>(addr), it->second.length);
            s.mappings.erase(it);
        }
    }
    return next(addr, length);
}

int msync(void* addr, size_t length, int flags) {
    static const auto next = fake_disk::real<int (*)(void*, size_t, int)>("msync");
    auto& s = state();
    if (!s.watching) return next(addr, length, flags);
    std::lock_guard lock(s.mutex);
    fake_disk::recordCut();
    const int result = next(addr, length, flags);
    const auto* at = static_cast<const std::byte*>(addr);
    for (const auto& [base, mapped] : s.mappings) {
        if (at < base || at >= base + mapped.length) continue;
        std::string& kept = s.durable[mapped.inode];
        kept.resize(mapped.length, '\0');
        const std::size_t from = static_cast<std::size_t>(at - base);
        // Trimmed to the end of the mapping: with 10000 mapped bytes, a sync of 8192 from offset
        // 4096 keeps 5904.
        const std::size_t bytes = std::min(length, mapped.length - from);
        kept.replace(from, bytes, reinterpret_cast<const char*>(at), bytes);
    }
    fake_disk::recordCut();
    return result;
}

int fsync(int fd) {
    static const auto next = fake_disk::real<int (*)(int)>("fsync");
    auto& s = state();
    if (!s.watching) return next(fd);
    std::lock_guard lock(s.mutex);
    const std::string path = fake_disk::pathOf(fd);
    if (!fake_disk::inFolder(path)) return next(fd);
    fake_disk::recordCut();
    const int result = next(fd);
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        // Syncing the folder makes its names durable but no contents; syncing a file makes its
        // contents durable but not its name.
        if (S_ISDIR(info.st_mode)) {
            s.durableNames = fake_disk::currentNames();
        } else {
            s.durable[info.st_ino] =
                fake_disk::currentContent(info.st_ino, std::filesystem::path(path).filename().string());
        }
    }
    fake_disk::recordCut();
    return result;
}

int posix_fallocate(int fd, off_t offset, off_t length) {
    static const auto next = fake_disk::real<int (*)(int, off_t, off_t)>("posix_fallocate");
    auto& s = state();
    if (s.watching) {
        std::lock_guard lock(s.mutex);
        const std::string path = fake_disk::pathOf(fd);
        if (fake_disk::inFolder(path)) {
            std::size_t used = 0;
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(s.folder, ec)) {
                // The file being reserved is left out because offset + length stands for its size.
                // With a capacity of 100000 and 60000 in other files, reserving 50000 from offset
                // 0 fails.
                if (entry.path() != path && entry.is_regular_file(ec)) used += entry.file_size(ec);
            }
            // posix_fallocate returns its error number directly and does not set errno.
            if (used + static_cast<std::size_t>(offset + length) > s.capacity) return ENOSPC;
            if (struct stat info{}; ::fstat(fd, &info) == 0) fake_disk::hold(fd, info.st_ino);
        }
    }
    return next(fd, offset, length);
}

}  // extern "C"
