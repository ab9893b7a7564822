#include "app/start_timing.h"

#include "engine/log/log.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace app {

namespace {

// Milliseconds since the process started, by the system's account (to a
// clock tick, 10 ms); negative when it cannot tell. Linux keeps the start in
// clock ticks since boot (field 22 of /proc/self/stat, after the command name
// in parentheses).
double processAgeMilliseconds() {
#if defined(__linux__)
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Field 3 (the state) comes first after the name; the start is field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1.0;
    long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    double startMs = static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
    return nowMs >= startMs ? nowMs - startMs : -1.0;
#else
    return -1.0;
#endif
}

double millisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

StartTiming::StartTiming() : begun_(Clock::now()), last_(begun_) {
    double age = processAgeMilliseconds();
    beforeMain_ = age > 0.0 ? age : 0.0;
}

void StartTiming::mark(const char* phase) {
    Clock::time_point now = Clock::now();
    if (count_ < phases_.size()) phases_[count_++] = {phase, millisecondsBetween(last_, now)};
    last_ = now;
}

void StartTiming::note(const char* phase, double milliseconds) {
    if (count_ < phases_.size()) phases_[count_++] = {phase, milliseconds};
}

double StartTiming::millisecondsSinceProcessStart() const {
    return beforeMain_ + millisecondsBetween(begun_, Clock::now());
}

std::string StartTiming::summary() const {
    std::string out = fmt::format("loading the program {:.0f} ms", beforeMain_);
    for (std::size_t i = 0; i < count_; ++i)
        out += fmt::format(", {} {:.0f} ms", phases_[i].name, phases_[i].milliseconds);
    return out;
}

void StartTiming::report() {
    if (reported_) return;
    reported_ = true;
    engine::log::info("first frame after {:.0f} ms ({})", millisecondsSinceProcessStart(), summary());
}

}  // namespace app
