#pragma once

#include "platform/CHighResClock.h"

// A counter in milliseconds that moves on by a fixed step at every reading, however fast or
// slow the test machine is; waits move it on by their length and return at once. The game
// window reads it twice a tick, so a tick is one step long.
class CStepClock : public CHighResClock {
public:
    explicit CStepClock(std::int64_t stepMs) : m_stepMs(stepMs) {}

    std::int64_t Frequency() override { return 1000; }
    std::int64_t Counter() override {
        m_now += m_stepMs;
        return m_now;
    }
    void Sleep(int ms) override { m_now += ms; }

private:
    std::int64_t m_stepMs;
    std::int64_t m_now = 1'000'000;
};
