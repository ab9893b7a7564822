#pragma once
// A disk under the preference store for tests, made by standing in for the
// few system calls the journal uses (mmap, munmap, msync, fsync,
// posix_fallocate) in the test program. It watches one folder:
//   - a small disk: reserving space fails with ENOSPC once the folder's files
//     would pass a set size;
//   - power cuts: at every sync call (before and after it) it records what a
//     power cut at that moment could leave on the disk: the bytes that were
//     synced, the names the last folder fsync made durable (or the newer
//     ones: renames are atomic, not durable), and a random mix of the newer
//     unsynced pages, some torn at 512-byte sectors.
// Files outside the folder, and everything while not watching, pass through.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fake_disk {

// A folder's contents as a power cut could leave them, and the newest value
// the test had seen synced (flush() returned) before the cut.
struct CutImage {
    std::map<std::string, std::string> files;
    std::int64_t syncedBefore = 0;
};

void watch(const std::filesystem::path& folder, std::size_t capacityBytes);
void setCapacity(std::size_t capacityBytes);
void stopWatching();

// Power cuts: record an image at every sync call from now on.
void startRecordingCuts(std::uint64_t seed);
void noteSynced(std::int64_t value);
std::vector<CutImage> stopRecordingCuts();

}  // namespace fake_disk
