#pragma once
// How long the start took, phase by phase: the time to the first frame is
// what a player feels most, so the windowed run logs it once.

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace app {

class StartTiming {
public:
    // The clock starts now; the time before (loading the program and its
    // libraries) is read from the system where it tells the process's start.
    StartTiming();

    // The phase that ends now, by a short name ("window", "menu"). The name
    // must outlive this object (a literal).
    void mark(const char* phase);
    // A phase that ran on another thread beside the others, and how long it took.
    void note(const char* phase, double milliseconds);
    // One line, logged once: each phase in ms, then "first frame after N ms"
    // counted from the process's start.
    void report();

    // Milliseconds from the process's start to now (from the clock's start
    // where the system does not tell).
    double millisecondsSinceProcessStart() const;
    std::string summary() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Phase {
        const char* name = nullptr;
        double milliseconds = 0.0;
    };
    Clock::time_point begun_;
    Clock::time_point last_;
    double beforeMain_ = 0.0;  // ms between the process's start and the clock's start
    std::array<Phase, 12> phases_{};
    std::size_t count_ = 0;
    bool reported_ = false;
};

}  // namespace app
