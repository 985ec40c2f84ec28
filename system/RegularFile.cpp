#include "system/RegularFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What `path` names: the link's target when `links` allows following it. False when it is no
// regular file, or a link that may not be followed.
bool ExpectedFile(const std::string& path, RegularFile::Links links, struct stat& file,
                  bool& isLink) {
    struct stat name {};
    if (::lstat(path.c_str(), &name) != 0) {
        return false;
    }
    isLink = S_ISLNK(name.st_mode);
    if (!isLink) {
        file = name;
        return S_ISREG(name.st_mode);
    }
    if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) {
        return false;
    }
    return links == RegularFile::Links::Any ||
           (name.st_uid == ::geteuid() && file.st_uid == ::geteuid());
}

} // namespace

bool RegularFile::SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int RegularFile::OpenForReading(const std::string& path, Links links) {
    struct stat expected {};
    bool isLink = false;
    // Checked before the open, so that no device is ever opened.
    if (!ExpectedFile(path, links, expected, isLink)) {
        return -1;
    }
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (isLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        return -1;
    }
    // The name may have changed since: only the file that was checked is read.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, expected)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RegularFile::TargetForWriting(const std::string& path, std::string& target) {
    struct stat name {};
    if (::lstat(path.c_str(), &name) != 0) {
        // Nothing there: the save creates it. Any other error fails the save anyway.
        target = path;
        return errno == ENOENT;
    }
    if (S_ISREG(name.st_mode)) {
        target = path;
        return true;
    }
    struct stat file {};
    bool isLink = false;
    if (!S_ISLNK(name.st_mode) || !ExpectedFile(path, Links::OwnOnly, file, isLink)) {
        return false;
    }
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        return false;
    }
    target = resolved;
    return true;
}
