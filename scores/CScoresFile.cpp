#include "scores/CScoresFile.h"

#include "scores/CArchive.h"
#include "scores/CHighScores.h"

namespace {

constexpr int kDefaultDisplayMode = 0; // software
constexpr int kDefaultSoundOn = 1;
constexpr const char* kDefaultName = "Player";
constexpr int kDefaultEntries = 10;
constexpr int kDefaultScoreStep = 1000;

} // namespace

void CScoresFile::Load(std::span<const std::uint8_t> bytes, int& displayMode, int& soundOn,
                       CHighScores& table) {
    if (bytes.size() < kHeaderSize) {
        SetDefaults(displayMode, soundOn, table);
    } else {
        CArchive ar(bytes);
        ar >> displayMode >> soundOn;
        table.Load(ar);
    }
    table.Sort();
}

void CScoresFile::SetDefaults(int& displayMode, int& soundOn, CHighScores& table) {
    for (int i = 1; i <= kDefaultEntries; ++i) {
        table.Add(kDefaultName, i * kDefaultScoreStep);
    }
    displayMode = kDefaultDisplayMode;
    soundOn = kDefaultSoundOn;
}

std::vector<std::uint8_t> CScoresFile::Encode(int displayMode, int soundOn,
                                              const CHighScores& table) {
    CArchive ar;
    ar << displayMode << soundOn;
    table.Store(ar);
    return ar.Bytes();
}
