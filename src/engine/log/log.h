#pragma once
// The game's log: three levels, written to stderr and kept in an in-memory
// ring that the scenario runner and tests can read back.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);

template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lines kept in the ring, oldest first, each as "[level] message".
std::vector<std::string> recentLines();
// True when any kept line contains the text.
bool contains(std::string_view text);
void clearRing();
// Headless scenario runs keep stderr for their own report; the ring still fills.
void setEchoToStderr(bool echo);

}  // namespace engine::log
