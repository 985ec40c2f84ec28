#pragma once

// Where a game draws its random numbers: uniform non-negative integers, one per call.
// A game uses the C library's generator unless it is given one of these.
class CRandomSource {
public:
    virtual ~CRandomSource() = default;
    virtual int Next() = 0;
};
