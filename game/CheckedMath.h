#pragma once

#include <climits>
#include <cmath>

// Conversions and sums that cannot overflow: out-of-range results stick at the limits of int.
// Game values stay far inside those limits in play; these keep extreme inputs well defined.

// Truncates toward zero like a plain conversion; NaN gives 0.
inline int TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return INT_MAX;
    }
    if (value <= -2147483649.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline int ClampToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline int SaturatingAdd(int a, int b) {
    return ClampToInt(static_cast<long long>(a) + b);
}
