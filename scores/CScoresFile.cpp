/*
 * Encodes the options and then the table through a single CArchive, and decodes them in the same
 * order, since the table starts wherever the archive stands. NameRoom measures with the same
 * encoder, so its answer follows the real layout.
 */
#include "scores/CScoresFile.h"

#include "scores/CArchive.h"
#include "scores/CHighScores.h"

namespace {

constexpr int kDefaultDisplayMode = 0; // software
constexpr int kDefaultSoundOn = 1;
constexpr const char* kDefaultName = "Player";
constexpr int kDefaultScoreStep = 1000;
// A name's longest length form (the byte, 16 bits, 32 bits) and its score.
constexpr std::size_t kLongestEntryOverhead = 1 + 2 + 4 + 4;

std::size_t EntrySize(const CScoreEntry& entry) {
    // Measured by writing the entry, so the length form counts too: "Player" takes 1 + 6 + 4 = 11
    // bytes.
    CArchive ar;
    ar << entry.m_name << entry.m_score;
    return ar.Bytes().size();
}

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
    for (int i = 1; i <= static_cast<int>(CHighScores::kFullSize); ++i) {
        // Added to whatever the table holds, hence the need for an empty one.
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

std::size_t CScoresFile::NameRoom(const CHighScores& table) {
    // The option values don't matter, as each int takes four bytes.
    std::size_t size = Encode(0, 0, table).size();
    // A full table gives up its first entry, the lowest.
    if (table.GetCount() >= CHighScores::kFullSize) {
        size -= EntrySize(*table.begin());
    }
    const std::size_t used = size + kLongestEntryOverhead;
    // Compared first because the unsigned difference would wrap. The default table encodes to 12 +
    // 10 * 11 = 122 bytes; less 11 and plus 11 leaves 1048576 - 122 = 1048454.
    return used < kMaxFileBytes ? kMaxFileBytes - used : 0;
}
