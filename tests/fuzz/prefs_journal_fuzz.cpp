// Any bytes as a preferences file: checking, salvaging and opening it (in
// place, with its flusher) never crash, and a store that opens works.

#include "engine/log/log.h"
#include "engine/prefs/journal_format.h"
#include "engine/prefs/preference_store.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The static path is made on the first call and kept for the life of the process, so every input
// works in the same folder. That is why the entry point empties the folder before each run.
const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file = [] {
        // A memory-backed folder where there is one: syncs there cost nothing.
        std::error_code ec;
        std::string folder = (std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/" : "/tmp/") +
                             std::string("deerhunt-fuzz-prefs-XXXXXX");
        return std::filesystem::path(::mkdtemp(folder.data())) / "prefs.journal";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    namespace journal = engine::prefs_journal;
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);
    std::size_t seen = 0;
    // The visitor adds up sizes only; the return line below uses the sum, so neither walk's result
    // goes unused.
    journal::scan(bytes, [&](const journal::Record& r) { seen += r.key.size() + r.value.size(); });
    journal::salvage(bytes, [&](const journal::Record& r) { seen += r.key.size() + r.value.size(); });

    const std::filesystem::path& file = scratchFile();
    std::error_code ec;
    // Removes what the previous input left beside the journal, so this run starts from its own
    // bytes alone.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        std::filesystem::remove(entry.path(), ec);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // A refused file skips the block. Otherwise each write builds on a value read first, so
    // whatever was recovered from the bytes flows into new records. The store closes at the end of
    // the block, before the next input clears the folder.
    if (auto store = engine::PreferenceStore::openFile(file, {.minJournalBytes = 4096})) {
        store->setInt("PlayerCoins", store->getInt("PlayerCoins", 0) + 10);
        store->setString("CurrentWeapon", store->getString("CurrentWeapon", "M1911"));
        store->endFrame();
    }
    engine::log::clearRing();
    return seen == SIZE_MAX;
}
