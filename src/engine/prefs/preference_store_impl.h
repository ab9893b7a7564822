#pragma once
// Inside of PreferenceStore, shared by its source files.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/prefs/journal_file.h"
#include "engine/prefs/journal_flusher.h"
#include "engine/prefs/preference_store.h"

namespace engine {

struct PreferenceStore::Impl {
    using RecordType = prefs_journal::RecordType;

    struct Value {
        RecordType type = RecordType::Int;
        std::int32_t number = 0;  // the int, or the float's bits
        std::string text;
        std::span<const std::byte> bytes() const;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    ~Impl();

    const Value* find(std::string_view key, RecordType type) const;
    // Changes the value in memory, then journals it.
    void set(std::string_view key, RecordType type, std::int32_t number, std::string_view text);
    void clear();
    // Applies a record read from the file (no journaling).
    void apply(const prefs_journal::Record& record);
    void maintain();

    // Journal housekeeping.
    void journal(RecordType type, std::string_view key, std::span<const std::byte> value);
    void startCompaction();
    void compactNow();
    void writeSnapshot(prefs_journal::JournalFile& file) const;
    std::size_t wantedCapacity() const;
    // The least a new journal needs: the snapshot, and as much room again.
    std::size_t minimumCapacity() const;
    void askForSpareWhenHalfFull();
    // No journal can take writes for want of disk space: values stay in
    // memory, the flusher keeps trying, and the first spare it makes gets a
    // snapshot of everything.
    void waitForSpace();
    void resumeFromSpare();
    void degrade(std::string_view reason);

    // Off: in memory only (no file, read-only, another process's, a disk
    // that fails). Saving: writes reach the journal. WaitingForSpace: see above.
    enum class Saving { Off, On, WaitingForSpace };

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    std::size_t liveBytes = 0;  // size of a snapshot of `values`

    std::filesystem::path file;
    PreferenceStoreOptions options;
    std::shared_ptr<prefs_journal::JournalFile> active;
    std::shared_ptr<prefs_journal::JournalFile> next;  // while a compaction is installed
    std::unique_ptr<prefs_journal::JournalFlusher> flusher;
    Saving saving = Saving::Off;
    bool spareRequested = false;
    bool storageFullNoticeDue = false;  // raised once per session
    bool storageFullNoticed = false;
    std::uint64_t compactions = 0;
    int lockFd = -1;
};

}  // namespace engine
