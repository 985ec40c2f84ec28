#pragma once

#include <cstdint>

// The high-resolution counter, its rate and a blocking wait: the time services of the game
// window. Tests hand in a clock of their own to drive time.
class CHighResClock {
public:
    virtual ~CHighResClock() = default;

    // Counts per second of Counter(); never 0.
    virtual std::int64_t Frequency() = 0;
    // A monotonic count.
    virtual std::int64_t Counter() = 0;
    // Blocks the calling thread for `ms` milliseconds.
    virtual void Sleep(int ms) = 0;
};
