#include "scores/CScoresStore.h"

#include "scores/CScoresFile.h"
#include "system/CAtomicFile.h"
#include "system/CBoundedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A full table is a few kilobytes; more is never read, so that no file can fill the memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

} // namespace

std::string CScoresStore::Path(const std::string& startDir) {
    return startDir + "/" + kFileName;
}

void CScoresStore::LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                              CHighScores& table) {
    // A file that cannot be read counts as an empty one: both give the defaults. So do a
    // FIFO, a device and a link planted by someone else; a longer file ends at the limit.
    std::vector<std::uint8_t> bytes;
    if (!CBoundedFile::Read(Path(startDir), bytes, kMaxFileBytes, RegularFile::Links::OwnOnly)) {
        bytes.clear();
    }
    CScoresFile::Load(bytes, displayMode, soundOn, table);
}

bool CScoresStore::SaveScores(const std::string& startDir, int displayMode, int soundOn,
                              const CHighScores& table) {
    return CAtomicFile::Write(Path(startDir), CScoresFile::Encode(displayMode, soundOn, table));
}
