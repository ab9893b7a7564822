/*
 * Turns each message into one text line, prints it to stderr if echo is on, and keeps it in a
 * shared ring. Writers and readers take the same mutex, so lines from several threads stay whole
 * and in order.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine::log {
namespace {

constexpr std::size_t kRingLines = 4096;

struct Ring {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
};

Ring& ring() {
    // Built on first use, so a log call from another static's constructor finds it ready.
    static Ring r;
    return r;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void write(Level level, std::string_view message) {
    std::string line = fmt::format("[{}] {}", levelName(level), message);
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    if (r.echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // At 4096 lines the oldest goes before the new one is added, so the ring never outgrows its
    // cap.
    if (r.lines.size() == kRingLines) {
        r.lines.pop_front();
    }
    r.lines.push_back(std::move(line));
}

std::vector<std::string> recentLines() {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    return {r.lines.begin(), r.lines.end()};
}

bool contains(std::string_view text) {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    for (const auto& line : r.lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void clearRing() {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    r.lines.clear();
}

void setEchoToStderr(bool echo) {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    r.echo = echo;
}

}  // namespace engine::log
