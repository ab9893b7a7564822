/*
 * Splits a time into floored minutes and a rounded remainder, then appends each number with its
 * own sign to the cleared output.
 */
#include "game/progress/clock_format.h"

#include "engine/math/rounding.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace game {

namespace {
// Far beyond any time limit, and small enough that minutes fit a long long.
constexpr double kLargestSeconds = 1e15;

void appendNumber(std::string& out, long long value, int minDigits) {
    if (value < 0) out.push_back('-');
    fmt::format_to(std::back_inserter(out), "{:0{}}", std::llabs(value), minDigits);
}
}  // namespace

void formatClock(float seconds, bool absolute, std::string& out) {
    // NaN becomes 0 because clamp would let it through, and converting it to an integer is
    // undefined.
    double t = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), -kLargestSeconds, kLargestSeconds);
    long long minutes = static_cast<long long>(std::floor(t / 60.0));
    long long secs = engine::roundHalfEven(std::fmod(t, 60.0));
    // Rounding can lift the remainder to 60: 119.7 gives 1 minute and 60 seconds, carried here
    // into "2:00".
    if (secs == 60) {
        secs = 0;
        minutes += 1;
    }
    if (absolute) {
        minutes = std::llabs(minutes);
        secs = std::llabs(secs);
    }
    out.clear();
    appendNumber(out, minutes, 1);
    out.push_back(':');
    appendNumber(out, secs, 2);
}

}  // namespace game
