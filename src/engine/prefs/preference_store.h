#pragma once
// The game's persistent key-value store: saved progress and settings.
//
// Values live in memory; reads never touch the disk. Each key holds one typed
// value (int, float or text). A read returns the stored value only when the
// key holds a value OF THAT TYPE; a missing key and a key of another type both
// read as the caller's missing value. A write replaces whatever the key held,
// of any type. Keys are case-sensitive bytes and may contain spaces.
//
// How writes are kept. The file is an append-only journal mapped with
// mmap(MAP_SHARED); journal_format.h has the layout. A write appends one
// record with plain memory stores into the kernel's page cache (no syscall,
// no lock), committed by its size word stored last, so:
//   - a killed process (SIGKILL, crash) loses nothing written before it died:
//     the page cache belongs to the kernel and survives the process, and a
//     record cut short reads as absent;
//   - a background thread msyncs the journal every half second, so a power
//     cut loses at most the last half second (plus the msync's own time).
//     After each msync it records a sync mark in the header; on opening, every
//     record before the mark must be intact (otherwise the file is damaged),
//     while a broken record after it is a torn tail from a crash or power cut
//     and simply ends the journal;
//   - when the journal is half full, the main thread writes a snapshot of the
//     live keys into a spare journal that the flusher prepared, then writes
//     every change to both journals until the flusher has synced the spare and
//     renamed it over the file (then fsynced the folder). Whichever file the
//     name points at when the process dies holds every write. The frame never
//     waits for the disk unless the old journal fills up before that rename.
// Opening. A symbolic link is followed (the file it names is used; the link
// stays). A folder, or a file that does not start like a journal, is refused:
// openFile returns null, one error names it, and nothing is touched. A file
// is judged by its first bytes and its size before it is read; one far larger
// than any journal (kMaxFileBytes) is treated as damaged without being read.
// A good journal is checked in place and appended to in place. A damaged one
// gives up every intact record (salvage), is moved aside as
// "<file>.damaged-<unix time>", an error names it and says what was
// recovered, and the store starts from the recovered values. A file without
// write permission is only read (a warning says so; changes stay in memory).
// A second process opening the same file gets its values read-only (an
// error is logged): two writers would corrupt the journal.
//
// A full disk. New journals are as large as wanted or as the free space
// allows. When none fits, values stay in memory, storageFull() turns true,
// the game is told once (takeStorageFullNotice), and the flusher keeps
// trying; the first journal it can make gets a snapshot of everything.
//
// Main thread only; the flusher touches files, never the values.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct PreferenceStoreOptions {
    // Smallest journal file; it grows when the live keys need more room. The
    // default holds about four minutes of per-frame "DelayTime" writes before
    // a compaction.
    std::size_t minJournalBytes = std::size_t{1} << 20;
};

class PreferenceStore {
public:
    // Opens (or creates, with its folder) the store in this file. Never throws
    // and never crashes on any file content; see above for damaged files. When
    // the file cannot be written at all, the store still works, in memory
    // only, and an error says so.
    static std::unique_ptr<PreferenceStore> openFile(const std::filesystem::path& file,
                                                     const PreferenceStoreOptions& options = {});
    // A store with no file behind it (headless runs without --prefs, unit tests).
    static std::unique_ptr<PreferenceStore> inMemory();
    ~PreferenceStore();  // flushes
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int getInt(std::string_view key, int missing) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float missing) const;
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view missing) const;
    // No copy: valid until the next write of this key, clear(), or the store's end.
    std::string_view getStringView(std::string_view key, std::string_view missing) const;
    void setString(std::string_view key, std::string_view value);

    // Drops every key (scenario `prefs clear`); durable like a write.
    void clear();
    // Blocks until everything written so far is on disk (fsync). At exit, in tests.
    void flush();
    // Once per frame, at its end (design.md frame step 8): picks up the
    // flusher's results. No syscall unless a compaction is due this frame.
    void endFrame();

    // True when writes reach a file (false for inMemory(), read-only and
    // degraded stores, and while the disk is full).
    bool persistent() const;
    // The disk has no room for the journal: changes are kept in memory, and
    // the store keeps trying (every half second) until they reach the file.
    bool storageFull() const;
    // True once per session, the first time the disk was found full: the
    // game tells the player then ("Progress can't be saved: storage full").
    bool takeStorageFullNotice();
    // Compactions since opening (diagnostics, tests, benchmarks).
    std::uint64_t compactionCount() const;

    struct Impl;

private:
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// $DEERHUNT_PREFS, else prefs.journal in `platformFolder` (the system's
// per-user data folder where the platform layer is up), else
// $XDG_DATA_HOME/deerhunt/prefs.journal, else
// ~/.local/share/deerhunt/prefs.journal. openFile creates the folder.
std::filesystem::path defaultPreferencePath(const std::filesystem::path& platformFolder = {});

}  // namespace engine
