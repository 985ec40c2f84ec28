/*
 * Counts nanoseconds, hence the fixed rate of a billion: a difference of 16,000,000 is 16 ms.
 * Sleep may overrun its time.
 */
#include "platform/CSteadyClock.h"

#include <chrono>
#include <thread>

std::int64_t CSteadyClock::Frequency() {
    return 1'000'000'000;
}

std::int64_t CSteadyClock::Counter() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

void CSteadyClock::Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
