/*
 * Collects a regular file's bytes chunk by chunk until the end of the file, the caller's limit or
 * an error stops the loop.
 */
#include "system/CBoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

bool CBoundedFile::Read(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::size_t maxBytes, RegularFile::Links links) {
    const int fd = RegularFile::OpenForReading(path, links);
    if (fd < 0) {
        return false;
    }
    bytes.clear();
    bool ok = true;
    std::uint8_t chunk[4096];
    while (bytes.size() < maxBytes) {
        // Capped by what is left: with maxBytes 5000 and a full first chunk, the second read asks
        // for 904.
        const std::size_t wanted = std::min(sizeof chunk, maxBytes - bytes.size());
        const ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return ok;
}
