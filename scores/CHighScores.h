#pragma once

#include "scores/CScoreEntry.h"

#include <cstddef>
#include <list>
#include <string>

class CArchive;

// The high-score table: entries held in ascending order of score at rest, equal scores in the
// order they came into the table. Entries live in list nodes that the sort relinks in place, so
// no entry is ever copied or moved by it.
class CHighScores {
public:
    using const_iterator = std::list<CScoreEntry>::const_iterator;
    using const_reverse_iterator = std::list<CScoreEntry>::const_reverse_iterator;

    // The size of a full table, the default one's. A table that a file brought with fewer
    // entries fills up to it; one with more keeps its size.
    static constexpr std::size_t kFullSize = 10;

    CHighScores();
    virtual ~CHighScores();

    CHighScores(const CHighScores&) = delete;
    CHighScores& operator=(const CHighScores&) = delete;

    // Appends an entry at the end of the table; neither sorts nor removes anything.
    void Add(const std::string& name, int score);
    // Stable merge sort, ascending by signed score.
    void Sort();
    // Removes the first entry in table order (after Sort: the oldest of the lowest); nothing
    // happens on an empty table.
    void RemoveLowest();
    // The lowest score, whatever the order. An empty table answers the smallest int, so that any
    // score qualifies and the name entry's AddHighScore gives the table its first entry.
    int LowestScore() const;
    void RemoveAll();
    // A new high score, as the name entry records it: Add, Sort and, once the table is full,
    // RemoveLowest. The new entry is never the one that goes, since the flow offers the entry
    // only to a score not below the lowest.
    void AddHighScore(const std::string& name, int score);

    std::size_t GetCount() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    // First to last: ascending, the order the file holds.
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    // Last to first: descending, the order the list dialog shows.
    const_reverse_iterator rbegin() const { return m_entries.rbegin(); }
    const_reverse_iterator rend() const { return m_entries.rend(); }

    // The table's part of the scores file: the count, then each entry's name and score, with
    // the archive standing right behind the two options. Load replaces the table and sorts it;
    // a read that ends early keeps the entries read in full before it. Store writes the
    // entries in table order.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

private:
    std::list<CScoreEntry> m_entries;
};
