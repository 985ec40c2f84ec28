#pragma once

#include "platform/CHighResClock.h"

// The system's monotonic clock in nanoseconds.
class CSteadyClock : public CHighResClock {
public:
    std::int64_t Frequency() override;
    std::int64_t Counter() override;
    void Sleep(int ms) override;
};
