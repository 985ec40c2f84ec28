#include "scores/CHighScores.h"

#include "scores/CArchive.h"

#include <iterator>
#include <limits>
#include <utility>

namespace {

// Top-down merge sort by splicing nodes. Merging takes an entry of the later run before one of
// the earlier run only when its score is strictly lower, which keeps equal scores in order.
void MergeSort(std::list<CScoreEntry>& entries) {
    if (entries.size() < 2) {
        return;
    }
    std::list<CScoreEntry> later;
    later.splice(later.begin(), entries,
                 std::next(entries.begin(), static_cast<std::ptrdiff_t>(entries.size() / 2)),
                 entries.end());
    MergeSort(entries);
    MergeSort(later);

    auto it = entries.begin();
    while (!later.empty()) {
        const int score = later.front().m_score;
        while (it != entries.end() && it->m_score <= score) {
            ++it;
        }
        entries.splice(it, later, later.begin());
    }
}

} // namespace

CHighScores::CHighScores() = default;

CHighScores::~CHighScores() = default;

void CHighScores::Add(const std::string& name, int score) {
    m_entries.emplace_back(score, name);
}

void CHighScores::Sort() {
    MergeSort(m_entries);
}

void CHighScores::RemoveLowest() {
    if (!m_entries.empty()) {
        m_entries.pop_front();
    }
}

int CHighScores::LowestScore() const {
    int lowest = std::numeric_limits<int>::min();
    auto it = m_entries.begin();
    if (it != m_entries.end()) {
        lowest = it->m_score;
        for (++it; it != m_entries.end(); ++it) {
            if (it->m_score < lowest) {
                lowest = it->m_score;
            }
        }
    }
    return lowest;
}

void CHighScores::AddHighScore(const std::string& name, int score) {
    // An entry of its own for a score, until the table is full: a table with fewer entries
    // (an empty one above all) would drop the entry it has just taken.
    const bool full = m_entries.size() >= kFullSize;
    Add(name, score);
    Sort();
    if (full) {
        RemoveLowest();
    }
}

void CHighScores::RemoveAll() {
    m_entries.clear();
}

void CHighScores::Load(CArchive& ar) {
    int count = 0;
    ar >> count;
    RemoveAll();
    // Every entry takes at least five bytes, so a huge count in a short file stops at its end.
    for (int i = 0; i < count && !ar.EndedEarly(); ++i) {
        CScoreEntry entry;
        ar >> entry.m_name >> entry.m_score;
        if (ar.EndedEarly()) {
            break; // the partial entry is dropped
        }
        m_entries.push_back(std::move(entry));
    }
    Sort();
}

void CHighScores::Store(CArchive& ar) const {
    ar << static_cast<int>(m_entries.size());
    for (const CScoreEntry& entry : m_entries) {
        ar << entry.m_name << entry.m_score;
    }
}
