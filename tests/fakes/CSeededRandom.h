#pragma once

#include "game/CRandomSource.h"

#include <cstdint>
#include <random>

// A reproducible generator of uniform non-negative ints, like rand() after srand(seed).
class CSeededRandom : public CRandomSource {
public:
    explicit CSeededRandom(std::uint32_t seed) : m_engine(seed) {}

    int Next() override { return static_cast<int>(m_engine() & 0x7fffffffu); }

private:
    std::mt19937 m_engine;
};
