#pragma once

#include <string>

// One row of the high-score table. The name is kept as the bytes that were typed or read.
class CScoreEntry {
public:
    CScoreEntry() = default;
    CScoreEntry(int score, std::string name);
    virtual ~CScoreEntry();

    CScoreEntry(const CScoreEntry&) = default;
    CScoreEntry& operator=(const CScoreEntry&) = default;
    CScoreEntry(CScoreEntry&&) = default;
    CScoreEntry& operator=(CScoreEntry&&) = default;

    int m_score = 0;
    std::string m_name;
};
