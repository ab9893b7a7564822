#pragma once
// How the game rounds numbers it shows: to the nearest whole number, exact
// halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, -0.5 -> 0).
// Independent of the floating-point rounding mode.

namespace engine {

// NaN gives 0; values beyond the range of the result clamp to its limits.
long long roundHalfEven(double value);
int roundToInt(float value);

}  // namespace engine
