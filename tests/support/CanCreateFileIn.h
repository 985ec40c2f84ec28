#pragma once

#include <filesystem>
#include <fstream>
#include <system_error>

// Whether this user can make a new file in `dir` right now. Tests that take a directory's write
// permission away ask it to skip where the user writes there anyway (root, unless
// CWithoutDacOverride is in effect). Leaves no file behind.
inline bool CanCreateFileIn(const std::filesystem::path& dir) {
    const std::filesystem::path probe = dir / "probe";
    if (!std::ofstream(probe).is_open()) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}
