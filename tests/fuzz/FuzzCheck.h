#pragma once

#include <cstdlib>

// A promise of the code under fuzzing that failed: libFuzzer reports the abort with its input.
inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}
