// Feeds arbitrary bytes to the scores loader as the content of "scores.dat". Besides the
// sanitizers' findings it checks what a load promises: the table is sorted, it holds no more
// than the file carried, and saving and loading it again gives the same options and bytes.

#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int displayMode = 0;
    int soundOn = 0;
    CHighScores table;
    CScoresFile::Load(std::span<const std::uint8_t>(data, size), displayMode, soundOn, table);

    int previous = table.LowestScore();
    for (const CScoreEntry& entry : table) {
        Check(entry.m_score >= previous);
        previous = entry.m_score;
    }

    // Shortest length forms make the saved file no longer than the part of the file read.
    const std::vector<std::uint8_t> saved = CScoresFile::Encode(displayMode, soundOn, table);
    Check(size < CScoresFile::kHeaderSize || saved.size() <= size);

    int displayMode2 = 0;
    int soundOn2 = 0;
    CHighScores table2;
    CScoresFile::Load(saved, displayMode2, soundOn2, table2);
    Check(displayMode2 == displayMode && soundOn2 == soundOn);
    Check(table2.GetCount() == table.GetCount());
    Check(CScoresFile::Encode(displayMode2, soundOn2, table2) == saved);
    return 0;
}
