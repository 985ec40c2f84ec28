#include "system/CAtomicFile.h"

#include "system/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Writes all of `content` to `fd`; false on any error.
bool WriteAll(int fd, std::span<const std::uint8_t> content) {
    const std::uint8_t* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool CAtomicFile::Write(const std::string& path, std::span<const std::uint8_t> content) {
    std::string target;
    if (!RegularFile::TargetForWriting(path, target)) {
        return false;
    }
    bool created = false;
    if (Replace(target, content, created)) {
        return true;
    }
    // Only a directory that refused the temporary file is left to the rewrite in place.
    return !created && WriteInPlace(target, content);
}

bool CAtomicFile::Replace(const std::string& target, std::span<const std::uint8_t> content,
                          bool& created) {
    created = false;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    std::string temporary;
    int fd = -1;
    // O_EXCL: a name of its own, never one that someone placed there (a link, say). The
    // creation mode goes through the umask, as for any new file.
    std::random_device random;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = target + ".new-" + std::to_string(random());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    created = true;
    bool ok = true;
    if (existed) {
        // The replacement keeps the old file's permissions.
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, content);
    ok = ok && ::fsync(fd) == 0;
    // close may report a deferred write error (network file systems).
    ok = ::close(fd) == 0 && ok;
    // rename never follows a link standing at the target's name: it replaces the name.
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool CAtomicFile::WriteInPlace(const std::string& path, std::span<const std::uint8_t> content) {
    // No O_CREAT: a file that is missing here cannot be made in this directory anyway. No
    // O_TRUNC: the file keeps its old bytes until the new ones are written over them.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ok = ok && WriteAll(fd, content);
    ok = ok && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}
