/*
 * Reads and writes one file in the start directory, passing the two options and the table between
 * it and the caller. Loading reports no failure to the caller, while saving returns the writer's
 * result.
 */
#include "app/CScoresStore.h"

#include "platform/CAtomicFile.h"
#include "platform/CWholeFile.h"
#include "scores/CScoresFile.h"

#include <cstdint>
#include <vector>

std::string CScoresStore::Path(const std::string& startDir) {
    return startDir + "/" + kFileName;
}

void CScoresStore::LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                              CHighScores& table) {
    // A file that cannot be read counts as an empty one: both give the defaults.
    std::vector<std::uint8_t> bytes;
    if (!CWholeFile::Read(Path(startDir), bytes)) {
        // Drops whatever a failed read may have left, so Load gets zero bytes and not part of a
        // file.
        bytes.clear();
    }
    CScoresFile::Load(bytes, displayMode, soundOn, table);
}

bool CScoresStore::SaveScores(const std::string& startDir, int displayMode, int soundOn,
                              const CHighScores& table) {
    return CAtomicFile::Write(Path(startDir), CScoresFile::Encode(displayMode, soundOn, table));
}
