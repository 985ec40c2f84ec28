/*
 * Supplies the score tests with plain rows, helpers that move rows into and out of a CHighScores,
 * and the bytes of the default file. The bytes are put together here without the encoder, so they
 * can serve as an independent expectation for it.
 */
#pragma once

#include "scores/CHighScores.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One entry as the tests compare it.
struct Row {
    std::string name;
    int score;
    // Lets whole vectors of rows be compared, in order, with one EXPECT_EQ.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument type when a comparison fails; names over 40 bytes are cut to
// keep messages readable.
inline void PrintTo(const Row& row, std::ostream* out) {
    *out << '"' << (row.name.size() > 40 ? row.name.substr(0, 40) + "..." : row.name) << "\" "
         << row.score;
}

// Copies the table in its stored order without sorting, so the rows ascend only if the table is
// sorted.
inline std::vector<Row> Ascending(const CHighScores& table) {
    std::vector<Row> rows;
    for (auto it = table.begin(); it != table.end(); ++it) {
        rows.push_back({it->m_name, it->m_score});
    }
    return rows;
}

inline std::vector<Row> Descending(const CHighScores& table) {
    std::vector<Row> rows;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        rows.push_back({it->m_name, it->m_score});
    }
    return rows;
}

inline void Fill(CHighScores& table, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        table.Add(row.name, row.score);
    }
}

// Ten "Player" rows 1000 to 10000, ascending.
inline std::vector<Row> DefaultRows() {
    std::vector<Row> rows;
    for (int score = 1000; score <= 10000; score += 1000) {
        rows.push_back({"Player", score});
    }
    return rows;
}

// Writes the low byte first: 1000 = 0x3E8 becomes E8 03 00 00.
inline void AppendInt(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Adds neither length nor terminator; the caller puts the length form in front.
inline void AppendBytes(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// The 122-byte file of the default table with software drawing and sound on, written out
// field by field: 00 00 00 00, 01 00 00 00, 0A 00 00 00, then 06 "Player" and the score ten times.
inline std::vector<std::uint8_t> DefaultFileBytes() {
    std::vector<std::uint8_t> bytes = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                       0x00, 0x00, 0x0A, 0x00, 0x00, 0x00};
    // Each pass adds 1 + 6 + 4 = 11 bytes, so the total is 12 + 10 * 11 = 122.
    for (std::uint32_t score = 1000; score <= 10000; score += 1000) {
        bytes.push_back(0x06);
        AppendBytes(bytes, "Player");
        AppendInt(bytes, score);
    }
    return bytes;
}
