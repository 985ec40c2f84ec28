#include "scores/CScoresFile.h"

#include "scores/CArchive.h"
#include "scores/CHighScores.h"

#include <fstream>

namespace {

constexpr int kDefaultDisplayMode = 0; // software
constexpr int kDefaultSoundOn = 1;
constexpr const char* kDefaultName = "Player";
constexpr int kDefaultEntries = 10;
constexpr int kDefaultScoreStep = 1000;

} // namespace

std::string CScoresFile::Path(const std::string& startDir) {
    return startDir + "/" + kFileName;
}

void CScoresFile::LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                             CHighScores& table) {
    // A file that cannot be read counts as an empty one: both give the defaults.
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(Path(startDir), bytes)) {
        bytes.clear();
    }
    Load(bytes, displayMode, soundOn, table);
}

void CScoresFile::Load(std::span<const std::uint8_t> bytes, int& displayMode, int& soundOn,
                       CHighScores& table) {
    if (bytes.size() < kHeaderSize) {
        SetDefaults(displayMode, soundOn, table);
    } else {
        CArchive ar(bytes);
        ar >> displayMode >> soundOn;
        table.Serialize(ar);
    }
    table.Sort();
}

bool CScoresFile::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // istream::read turns a failing read (a directory, an I/O error) into badbit; a stream
    // buffer iterator would let the error escape as an exception.
    bytes.clear();
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    return !in.bad();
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
