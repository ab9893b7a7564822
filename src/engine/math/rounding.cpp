#include "engine/math/rounding.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Rounds to a whole-valued double. x - floor(x) is exact for every double,
// so the half test below never misjudges a value near .5.
double roundHalfEvenToDouble(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

template <typename Int>
Int clampToInt(double whole) {
    // The limits as doubles: min is exact, max + 1 is exact (a power of two).
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double pastHighest = -lowest;
    if (std::isnan(whole)) return 0;
    if (whole < lowest) return std::numeric_limits<Int>::min();
    if (whole >= pastHighest) return std::numeric_limits<Int>::max();
    return static_cast<Int>(whole);
}

}  // namespace

long long roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    return clampToInt<long long>(roundHalfEvenToDouble(value));
}

int roundToInt(float value) {
    if (std::isnan(value)) return 0;
    return clampToInt<int>(roundHalfEvenToDouble(static_cast<double>(value)));
}

}  // namespace engine
