#pragma once

#include "platform/CHighResClock.h"

#include <cstdint>
#include <functional>

// A counter that moves on only by the test's hand and by a fixed step at every reading, like a
// real counter that runs on between two readings, however fast or slow the test machine is.
// Waits move it on by their length and return at once. The game window reads it twice a tick,
// so with a step of 5 at 1000 counts a second a tick is 5 ms long.
class CStepClock : public CHighResClock {
public:
    explicit CStepClock(std::int64_t step = 0, std::int64_t frequency = 1000)
        : m_step(step), m_frequency(frequency) {}

    std::int64_t Frequency() override { return m_frequency; }
    std::int64_t Counter() override {
        ++m_reads;
        m_now += m_step;
        return m_now;
    }
    void Sleep(int ms) override {
        if (m_onSleep) {
            m_onSleep(ms);
        }
        AdvanceMs(ms);
    }

    void AdvanceMs(std::int64_t ms) { m_now += ms * m_frequency / 1000; }

    std::int64_t m_step; // counts added at every reading
    std::int64_t m_frequency;
    std::int64_t m_now = 1'000'000;
    int m_reads = 0;
    std::function<void(int ms)> m_onSleep; // told of every wait before it passes
};
