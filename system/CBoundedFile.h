#pragma once

#include "system/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads a file in one call, at most as much of it as the caller can use; the reading side of
// CAtomicFile. Only a regular file is read (see RegularFile).
class CBoundedFile {
public:
    // `path` is in the system's file-name encoding. Reads at most `maxBytes` from the start.
    // False when it is no regular file (missing, a directory, a FIFO, a link that `links`
    // refuses) or cannot be read; `bytes` then holds no meaning.
    static bool Read(const std::string& path, std::vector<std::uint8_t>& bytes,
                     std::size_t maxBytes, RegularFile::Links links);
};
