#include <gtest/gtest.h>

#include "sim/Options.h"

namespace {

// SimPark's options that give seconds take a whole number from 0 to what its timers hold, and
// refuse anything else rather than read it as 0 (as atoi read "abc").
struct SecondsCase {
    const char* text;
    bool taken;
    int seconds;
};

const SecondsCase kSecondsCases[] = {
    {"0", true, 0},        {"3", true, 3},
    {"007", true, 7},      {"2147483", true, sim::kMaxSeconds},
    {"", false, 0},        {"abc", false, 0},
    {"soon", false, 0},    {"-1", false, 0},
    {"+3", false, 0},      {"3x", false, 0},
    {" 3", false, 0},      {"1.5", false, 0},
    {"2147484", false, 0}, {"99999999999", false, 0},
};

TEST(SimParkSecondsTest, OnlyWholeNumbersATimerCanHoldAreTaken) {
    for (const SecondsCase& c : kSecondsCases) {
        int seconds = -5;
        EXPECT_EQ(sim::ParseSeconds(c.text, seconds), c.taken) << "'" << c.text << "'";
        // A refused value leaves the option as it was.
        EXPECT_EQ(seconds, c.taken ? c.seconds : -5) << "'" << c.text << "'";
    }
}

}  // namespace
