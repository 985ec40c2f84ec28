#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a file's whole content in one call; the reading side of CAtomicFile.
class CWholeFile {
public:
    // `path` is in the system's file-name encoding. False when the file cannot be opened or
    // read (missing, a directory, an I/O error); `bytes` then holds no meaning.
    static bool Read(const std::string& path, std::vector<std::uint8_t>& bytes);
};
