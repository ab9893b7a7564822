/*
 * Keeps a journal in a file mapped into memory: append stores a record straight into the mapping,
 * and sync later pushes the bytes to disk. publishedEnd_ links the two, so that sync can run on
 * another thread than append. A journal starts either through create, as a temporary file that
 * installAs moves to its real name, or through adopt, around a file already open and mapped.
 * Destroying one unmaps and closes it, and deletes a temporary file that was not installed.
 */
#include "engine/prefs/journal_file.h"

#include "engine/log/contract.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::prefs_journal {
namespace {

std::string errnoText(std::string_view what, int error) {
    return fmt::format("{}: {}", what, std::strerror(error));
}

std::size_t pageBytes() {
    static const std::size_t bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

// A rename is a change to the folder, so it is sure to survive a power cut only once the folder
// itself is synced.
bool syncDirectoryOf(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("open folder " + dir.string(), errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = errnoText("fsync folder " + dir.string(), errno);
    ::close(fd);
    return ok;
}

}  // namespace

std::shared_ptr<JournalFile> JournalFile::create(const std::filesystem::path& path, std::size_t capacity,
                                                 std::string& error, int* errorCode) {
    std::shared_ptr<JournalFile> file(new JournalFile);
    file->fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file->fd_ < 0) {
        if (errorCode) *errorCode = errno;
        error = errnoText("create " + path.string(), errno);
        return nullptr;
    }
    // Set only now: had the open failed, the destructor must not delete a file that this object
    // did not make.
    file->tempPath_ = path;
    file->capacity_ = capacity;
    // Reserved blocks: a store into a mapped page can never hit a full disk
    // (which would be SIGBUS, not an error code).
    if (const int rc = ::posix_fallocate(file->fd_, 0, static_cast<off_t>(capacity)); rc != 0) {
        // posix_fallocate returns its error and does not set errno.
        if (errorCode) *errorCode = rc;
        error = errnoText("reserve space for " + path.string(), rc);
        return nullptr;
    }
    // MAP_POPULATE: the pages are faulted in here, on the caller's thread,
    // not one by one in the middle of a frame.
    void* base = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, file->fd_, 0);
    if (base == MAP_FAILED) {
        if (errorCode) *errorCode = errno;
        error = errnoText("map " + path.string(), errno);
        return nullptr;
    }
    file->base_ = static_cast<std::byte*>(base);
    writeHeader(file->base_, capacity);
    return file;
}

std::shared_ptr<JournalFile> JournalFile::adopt(int fd, std::byte* base, std::size_t capacity, std::size_t end,
                                                std::size_t syncedEnd) {
    std::shared_ptr<JournalFile> file(new JournalFile);
    // The descriptor and the mapping are owned from here on; tempPath_ stays empty, so the
    // destructor keeps the file.
    file->fd_ = fd;
    file->base_ = base;
    file->capacity_ = capacity;
    file->writeEnd_ = end;
    file->publishedEnd_.store(end, std::memory_order_relaxed);
    file->syncedEnd_ = syncedEnd;
    std::byte* const tail = base + end;
    const std::size_t tailBytes = capacity - end;
    // Shrinks to the last byte that is not zero, so a tail already clear costs no write.
    std::size_t dirty = tailBytes;
    while (dirty > 0 && tail[dirty - 1] == std::byte{0}) --dirty;
    if (dirty > 0) {
        std::memset(tail, 0, dirty);
        const std::size_t page = pageBytes();
        // msync wants a page-aligned start: with 4096-byte pages and an end of 5000, this is 4096.
        const std::size_t from = end / page * page;
        ::msync(base + from, std::min(capacity, end + dirty + page) - from, MS_SYNC);
    }
    return file;
}

JournalFile::~JournalFile() {
    if (base_) ::munmap(base_, capacity_);
    if (fd_ >= 0) ::close(fd_);
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void JournalFile::append(RecordType type, std::string_view key, std::span<const std::byte> value) {
    DH_ASSERT(fits(recordBytes(key.size(), value.size())), "the store checks fits() before appending");
    // Bytes first, then the release store: a sync that reads the new end finds the whole record
    // behind it. Two appends at once would write to the same place.
    writeEnd_ += writeRecord(base_ + writeEnd_, type, key, value);
    publishedEnd_.store(writeEnd_, std::memory_order_release);
}

bool JournalFile::sync(std::string& error) {
    const std::size_t end = publishedEnd_.load(std::memory_order_acquire);
    if (end == syncedEnd_) return true;
    const std::size_t page = pageBytes();
    // With 4096-byte pages, an end of 5000 rounds up to 8192, while 4096 stays as it is.
    const std::size_t length = (end + page - 1) / page * page;
    if (::msync(base_, std::min(length, capacity_), MS_SYNC) != 0) {
        error = errnoText("msync", errno);
        return false;
    }
    // Written after the flush has succeeded, so the mark does not name records still on their way
    // to disk. After a failure syncedEnd_ is unchanged, and the next call tries again.
    writeSyncMark(base_, static_cast<std::uint32_t>(end));
    syncedEnd_ = end;
    return true;
}

bool JournalFile::syncHeader(std::string& error) {
    if (::msync(base_, std::min(pageBytes(), capacity_), MS_SYNC) != 0) {
        error = errnoText("msync", errno);
        return false;
    }
    return true;
}

bool JournalFile::installAs(const std::filesystem::path& target, std::string& error) {
    if (tempPath_.empty()) return true;
    // The records go to disk before the rename, or a crash could leave the target's name on a
    // half-written file.
    if (!sync(error)) return false;
    if (::rename(tempPath_.c_str(), target.c_str()) != 0) {
        error = errnoText("rename " + tempPath_.string() + " to " + target.string(), errno);
        return false;
    }
    // Tells the destructor not to delete, and a second installAs to do nothing.
    tempPath_.clear();
    return syncDirectoryOf(target, error);
}

}  // namespace engine::prefs_journal
