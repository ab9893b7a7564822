/*
 * Picks the default place for the preferences by trying sources in order and returning the first
 * usable one; it only builds a path, creating and checking nothing on disk.
 */
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

// A variable set to the empty string counts as unset.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path homeFolder() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with a null result, hence both tests; pw_dir points into
    // buffer, so it is copied into the returned path before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path defaultPreferencePath(const std::filesystem::path& platformFolder) {
    if (const char* explicitPath = nonEmptyEnv("DEERHUNT_PREFS")) return explicitPath;
    if (!platformFolder.empty()) return platformFolder / "prefs.journal";
    // XDG base-directory rules ignore relative values.
    const char* dataHome = nonEmptyEnv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "deerhunt" / "prefs.journal";
    }
    const std::filesystem::path home = homeFolder();
    if (home.empty()) return "prefs.journal";
    return home / ".local" / "share" / "deerhunt" / "prefs.journal";
}

}  // namespace engine
