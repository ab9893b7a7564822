#include "game/progress/clock_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ClockCase {
    float seconds;
    bool absolute;
    const char* text;
};

class ClockFormat : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockFormat, WritesMinutesAndSeconds) {
    const ClockCase& c = GetParam();
    std::string out = "left over from an earlier frame";
    game::formatClock(c.seconds, c.absolute, out);
    EXPECT_EQ(out, c.text) << c.seconds << (c.absolute ? " (absolute)" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockFormat,
    testing::Values(
        // Plain times.
        ClockCase{125.2f, false, "2:05"}, ClockCase{90.0f, false, "1:30"}, ClockCase{0.0f, false, "0:00"},
        ClockCase{600.0f, false, "10:00"}, ClockCase{3599.4f, false, "59:59"},
        // Seconds round to the nearest, halves to even, and 60 carries into the minutes.
        ClockCase{59.6f, false, "1:00"}, ClockCase{59.5f, false, "1:00"}, ClockCase{58.5f, false, "0:58"},
        ClockCase{0.5f, false, "0:00"}, ClockCase{1.5f, false, "0:02"}, ClockCase{2.5f, false, "0:02"},
        ClockCase{119.5f, false, "2:00"},
        // Below zero: minutes round down, seconds keep the sign of the time.
        ClockCase{-5.2f, false, "-1:-05"}, ClockCase{-0.4f, false, "-1:00"}, ClockCase{-60.0f, false, "-1:00"},
        ClockCase{-65.0f, false, "-2:-05"}, ClockCase{-59.6f, false, "-1:-60"}, ClockCase{-2.5f, false, "-1:-02"},
        // The completion screen's form drops both signs.
        ClockCase{-5.2f, true, "1:05"}, ClockCase{-65.0f, true, "2:05"}, ClockCase{125.2f, true, "2:05"},
        // Values no countdown should hold still give a text.
        ClockCase{std::numeric_limits<float>::quiet_NaN(), false, "0:00"},
        ClockCase{std::numeric_limits<float>::infinity(), false, "16666666666666:40"}));

}  // namespace
