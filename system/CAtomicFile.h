#pragma once

#include <cstdint>
#include <span>
#include <string>

// Replaces a whole file in one step: the new content goes to a temporary file beside the
// target, is flushed to disk and then renamed over the old file. Until the rename the old file
// stays as it was, so a failure at any point (no room, no permission, a killed process) never
// leaves a half-written file behind.
//
// A directory that refuses the temporary file (read-only, while the file in it is writable)
// would make every save fail although the file itself may be written. There, and only there,
// the file is rewritten in place: the content from the start, cut to its new length, synced.
//
// Only a regular file is written, or a missing one created (see RegularFile): a FIFO, a device
// or a link of someone else's under the name fails the write, which then touches nothing.
class CAtomicFile {
public:
    // `path` is in the system's file-name encoding. False when the file could not be written
    // either way. A failed replacement leaves the old file untouched and no temporary file; a
    // failed rewrite in place may leave the file partly written.
    static bool Write(const std::string& path, std::span<const std::uint8_t> content);

private:
    // The replacement through a temporary file; `created` tells whether that file was made.
    static bool Replace(const std::string& target, std::span<const std::uint8_t> content,
                        bool& created);
    // The rewrite in place of an existing, writable regular file; never creates one.
    static bool WriteInPlace(const std::string& path, std::span<const std::uint8_t> content);
};
