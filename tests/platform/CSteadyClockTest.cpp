#include "platform/CSteadyClock.h"

#include <gtest/gtest.h>

// The game window divides by the frequency and subtracts readings: both must be sound.
TEST(SteadyClock, CountsNanosecondsAndNeverRunsBackward) {
    CSteadyClock clock;
    EXPECT_EQ(clock.Frequency(), 1'000'000'000);
    std::int64_t previous = clock.Counter();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = clock.Counter();
        EXPECT_GE(now, previous);
        previous = now;
    }
}

TEST(SteadyClock, SleepLetsTheCounterAdvanceAtLeastThatLong) {
    CSteadyClock clock;
    const std::int64_t before = clock.Counter();
    clock.Sleep(2);
    EXPECT_GE(clock.Counter() - before, 2'000'000);
}
