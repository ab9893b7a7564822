#pragma once
// One journal file mapped into memory (MAP_SHARED): the main thread appends
// records with plain stores, the flusher thread makes them durable.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/journal_format.h"

namespace engine::prefs_journal {

class JournalFile {
public:
    // Creates `path` (a temporary name), reserves `capacity` bytes on disk so
    // that no later store into the mapping can fail for lack of space, maps it
    // and writes the header. Null with `error` set on failure, and the
    // failing call's errno in `errorCode` when given.
    static std::shared_ptr<JournalFile> create(const std::filesystem::path& path, std::size_t capacity,
                                               std::string& error, int* errorCode = nullptr);
    // Takes over a journal that is already the preferences file (checked by
    // scan()), to append in place after its last record at `end`. `fd` and
    // the writable shared mapping `base` of `capacity` bytes become its own.
    // Bytes after `end` (a torn record) are zeroed and synced first, so no
    // stale record can reappear behind a new one.
    static std::shared_ptr<JournalFile> adopt(int fd, std::byte* base, std::size_t capacity, std::size_t end,
                                              std::size_t syncedEnd);
    ~JournalFile();  // unmaps; removes the file if it was never installed
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    std::size_t capacity() const { return capacity_; }

    // Main thread: room left, and appending (which publishes the new end).
    bool fits(std::size_t recordSize) const { return writeEnd_ + recordSize <= capacity_; }
    std::size_t used() const { return writeEnd_; }
    void append(RecordType type, std::string_view key, std::span<const std::byte> value);

    // Flusher thread. sync(): everything appended so far reaches the disk,
    // then the sync mark says so. installAs(): sync, then atomically replace
    // `target` with this file (rename) and make the rename durable.
    bool sync(std::string& error);
    bool syncHeader(std::string& error);
    bool installAs(const std::filesystem::path& target, std::string& error);

private:
    JournalFile() = default;

    int fd_ = -1;
    std::byte* base_ = nullptr;
    std::size_t capacity_ = 0;
    std::filesystem::path tempPath_;                       // empty once installed
    std::size_t writeEnd_ = kHeaderBytes;                  // main thread
    std::atomic<std::size_t> publishedEnd_{kHeaderBytes};  // main -> flusher
    std::size_t syncedEnd_ = 0;                            // flusher thread
};

}  // namespace engine::prefs_journal
