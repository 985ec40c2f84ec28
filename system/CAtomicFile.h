#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>

// Replaces a whole file in one step: the new content goes to a temporary file beside the
// target, is flushed to disk and then renamed over the old file. Until the rename the old file
// stays as it was, so a failure at any point (no room, no permission, a file-size limit, a
// killed process) never leaves a half-written file behind.
//
// An existing file is replaced only when this user may open it for writing: a save never
// takes a write-protected file, or another user's, away from its owner.
//
// A directory that refuses the temporary file (read-only, while the file in it is writable)
// would make every save fail although the file itself may be written. There, and only there,
// the file is rewritten in place: room for the new length taken first, the content from the
// start, cut to its new length, synced. Any other failure to make the temporary file (no
// space, no inode, a name too long) fails the write.
//
// Only a regular file is written, or a missing one created (see RegularFile): a FIFO, a device
// or a link of someone else's under the name fails the write, which then touches nothing.
class CAtomicFile {
public:
    // `path` is in the system's file-name encoding. False when the file could not be written
    // either way; the old file then stays whole and no temporary file is left. SIGXFSZ must be
    // ignored in the process (PrepareProcess), so that a file-size limit fails the write
    // instead of ending it.
    static bool Write(const std::string& path, std::span<const std::uint8_t> content);

private:
    enum class Outcome {
        Written,
        FolderRefused, // no temporary file may be made in the directory
        Failed,
    };

    // The replacement through a temporary file; `old` is the existing file's, or null.
    static Outcome Replace(const std::string& target, std::span<const std::uint8_t> content,
                           const struct stat* old);
    // The rewrite in place of the regular file open for writing as `fd`; never creates one.
    static bool WriteInPlace(int fd, std::span<const std::uint8_t> content);
};
