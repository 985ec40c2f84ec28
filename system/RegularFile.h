#pragma once

#include <string>
#include <sys/stat.h>

// The game reads and writes only regular files: a FIFO, a device or a directory under one of
// its names must neither block it nor be written through. A symbolic link is taken as its
// target only under the rule the kernel applies in shared directories (protected_symlinks):
// when the link and its target both belong to the user running the game, unless the caller
// trusts links of any owner (the read-only links to an installed copy, say).
namespace RegularFile {

enum class Links {
    Any,     // any link to a regular file is followed
    OwnOnly, // only a link of this user's to a file of this user's
};

// Whether two stats describe one file: a name checked and the descriptor opened by it.
bool SameFile(const struct stat& a, const struct stat& b);

// Opens `path` for reading, never blocking; -1 unless it is (or a link allowed by `links`
// leads to) a regular file. The caller closes the descriptor.
int OpenForReading(const std::string& path, Links links);

// The file that a save of `path` replaces: `path` itself when nothing or a regular file is
// there, the target of a link of this user's to a regular file of this user's. False for
// anything else: a dangling link, a link to another directory's missing file, a FIFO.
bool TargetForWriting(const std::string& path, std::string& target);

} // namespace RegularFile
