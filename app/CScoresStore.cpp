#include "app/CScoresStore.h"

#include "platform/CAtomicFile.h"
#include "scores/CScoresFile.h"

std::string CScoresStore::Path(const std::string& startDir) {
    return CScoresFile::Path(startDir);
}

void CScoresStore::LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                              CHighScores& table) {
    CScoresFile::LoadScores(startDir, displayMode, soundOn, table);
}

bool CScoresStore::SaveScores(const std::string& startDir, int displayMode, int soundOn,
                              const CHighScores& table) {
    return CAtomicFile::Write(Path(startDir), CScoresFile::Encode(displayMode, soundOn, table));
}
