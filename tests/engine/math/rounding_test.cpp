/*
 * Checks rounding to the nearest integer with ties going to the even neighbour, from double to
 * long long and from float to int. Both tests walk a table of inputs and then pass NaN by itself.
 * Values too large for the result type must stop at its limits, and NaN must give 0.
 */
#include "engine/math/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        long long rounded;
    };
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 and flooring would give 1.
    // 4503599627370495.5 lies just below 2^52, the last range where doubles have halves. At
    // 4503599627370497 adding 0.5 would itself round to ...498, so whole values must come back
    // untouched.
    for (const Case& c : {Case{2.5, 2},
                          {3.5, 4},
                          {-2.5, -2},
                          {-0.5, 0},
                          {0.5, 0},
                          {1.5, 2},
                          {-1.5, -2},
                          {2.4999999, 2},
                          {2.5000001, 3},
                          {-2.5000001, -3},
                          {0.0, 0},
                          {-0.0, 0},
                          {7.0, 7},
                          {0.49999999999999994, 0},
                          {4503599627370495.5, 4503599627370496},
                          {4503599627370497.0, 4503599627370497},
                          {1e300, LLONG_MAX},
                          {-1e300, LLONG_MIN}}) {
        EXPECT_EQ(engine::roundHalfEven(c.value), c.rounded) << c.value;
    }
    EXPECT_EQ(engine::roundHalfEven(std::nan("")), 0);
    EXPECT_EQ(engine::roundHalfEven(std::numeric_limits<double>::infinity()), LLONG_MAX);
}

TEST(Rounding, FloatsToIntFollowTheSameRule) {
    struct Case {
        float value;
        int rounded;
    };
    // Health and hunger shown on screen: 85.5 shows 86, 84.5 shows 84.
    for (const Case& c : {Case{85.5f, 86},
                          {84.5f, 84},
                          {-5.5f, -6},
                          {-4.5f, -4},
                          {99.99f, 100},
                          {0.5f, 0},
                          {-0.5f, 0},
                          {1e20f, INT_MAX},
                          {-1e20f, INT_MIN}}) {
        EXPECT_EQ(engine::roundToInt(c.value), c.rounded) << c.value;
    }
    EXPECT_EQ(engine::roundToInt(std::nanf("")), 0);
}

}  // namespace
