#include "scores/CScoresStore.h"

#include "scores/CScoresFile.h"
#include "system/CAtomicFile.h"
#include "system/CBoundedFile.h"
#include "system/RegularFile.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Named after the file it guards, and beside it.
constexpr const char* kLockSuffix = ".lock";

} // namespace

std::string CScoresStore::Path(const std::string& startDir) {
    return startDir + "/" + kFileName;
}

std::string CScoresStore::LockPath(const std::string& startDir) {
    // Beside the file a save writes: two start directories whose names lead to one file share
    // one lock. A name the save would refuse keeps the lock beside itself.
    std::string target;
    if (!RegularFile::TargetForWriting(Path(startDir), target)) {
        target = Path(startDir);
    }
    return target + kLockSuffix;
}

bool CScoresStore::LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                              CHighScores& table) {
    // A file that cannot be read counts as an empty one: both give the defaults. So do a
    // FIFO, a device and a link planted by someone else; a longer file ends at the limit.
    const std::string path = Path(startDir);
    std::vector<std::uint8_t> bytes;
    bool writable = true;
    if (!CBoundedFile::Read(path, bytes, CScoresFile::kMaxFileBytes, RegularFile::Links::OwnOnly)) {
        bytes.clear();
        std::error_code error;
        writable = std::filesystem::symlink_status(path, error).type() ==
                   std::filesystem::file_type::not_found;
    }
    CScoresFile::Load(bytes, displayMode, soundOn, table);
    return writable;
}

bool CScoresStore::SaveScores(const std::string& startDir, int displayMode, int soundOn,
                              const CHighScores& table) {
    const std::vector<std::uint8_t> content = CScoresFile::Encode(displayMode, soundOn, table);
    // What the next start could not read back whole is never written.
    if (content.size() > CScoresFile::kMaxFileBytes) {
        return false;
    }
    return CAtomicFile::Write(Path(startDir), content);
}
