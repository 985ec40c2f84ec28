#pragma once

#include <cstdint>
#include <span>
#include <string>

// Replaces a whole file in one step: the new content goes to a temporary file beside the
// target, is flushed to disk and then renamed over the old file. Until the rename the old file
// stays as it was, so a failure at any point (no room, no permission, a killed process) never
// leaves a half-written file behind.
class CAtomicFile {
public:
    // `path` is in the system's file-name encoding. False when the temporary file cannot be
    // created, written or renamed; the old file is then untouched and no temporary file stays.
    static bool Write(const std::string& path, std::span<const std::uint8_t> content);
};
