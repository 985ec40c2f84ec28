#include "platform/CWholeFile.h"

#include <fstream>

bool CWholeFile::Read(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // istream::read turns a failing read (a directory, an I/O error) into badbit; a stream
    // buffer iterator would let the error escape as an exception.
    bytes.clear();
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    return !in.bad();
}
