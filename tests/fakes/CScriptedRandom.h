#pragma once

#include "game/CRandomSource.h"

#include <cstddef>
#include <utility>
#include <vector>

// Hands out the given numbers in order, then 0; counts every draw.
class CScriptedRandom : public CRandomSource {
public:
    CScriptedRandom() = default;
    explicit CScriptedRandom(std::vector<int> values) : m_values(std::move(values)) {}

    int Next() override {
        const std::size_t index = m_draws++;
        return index < m_values.size() ? m_values[index] : 0;
    }

    std::vector<int> m_values;
    std::size_t m_draws = 0;
};
