#include "system/CAtomicFile.h"

#include "system/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Writes all of `content` to `fd` from its start; false on any error.
bool WriteAll(int fd, std::span<const std::uint8_t> content) {
    const std::uint8_t* data = content.data();
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written =
            ::pwrite(fd, data + done, content.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The errors of a directory that takes no new file, while a file in it may still be written.
bool FolderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace

bool CAtomicFile::Write(const std::string& path, std::span<const std::uint8_t> content) {
    std::string target;
    if (!RegularFile::TargetForWriting(path, target)) {
        return false;
    }
    // An existing file is written only when this user may open it for writing, as the kernel
    // judges it (permission bits, owner, a read-only mount): a write-protected file, or another
    // user's in the player's directory, is never replaced by a new one.
    const int existing = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (existing < 0 && errno != ENOENT) {
        return false;
    }
    struct stat old {};
    struct stat named {};
    if (existing >= 0 &&
        (::fstat(existing, &old) != 0 || !S_ISREG(old.st_mode) ||
         ::lstat(target.c_str(), &named) != 0 || !RegularFile::SameFile(old, named))) {
        ::close(existing);
        return false;
    }
    const Outcome outcome = Replace(target, content, existing >= 0 ? &old : nullptr);
    if (existing < 0) {
        return outcome == Outcome::Written;
    }
    // Only a directory that refused the temporary file is left to the rewrite in place.
    bool ok = outcome == Outcome::Written ||
              (outcome == Outcome::FolderRefused && WriteInPlace(existing, content));
    ok = ::close(existing) == 0 && ok;
    return ok;
}

CAtomicFile::Outcome CAtomicFile::Replace(const std::string& target,
                                          std::span<const std::uint8_t> content,
                                          const struct stat* old) {
    std::string temporary;
    int fd = -1;
    // O_EXCL: a name of its own, never one that someone placed there (a link, say). The
    // creation mode goes through the umask, as for any new file.
    std::random_device random;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = target + ".new-" + std::to_string(random());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            // No room, no inode, a name too long: the old file stays as it is.
            return FolderRefusesNewFiles(errno) ? Outcome::FolderRefused : Outcome::Failed;
        }
    }
    if (fd < 0) {
        return Outcome::Failed;
    }
    bool ok = true;
    if (old) {
        // The replacement keeps the old file's owner where this user may give it (root saving
        // in a player's directory) and its permissions.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            [[maybe_unused]] const int given = ::fchown(fd, old->st_uid, old->st_gid);
        }
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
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
    return ok ? Outcome::Written : Outcome::Failed;
}

bool CAtomicFile::WriteInPlace(int fd, std::span<const std::uint8_t> content) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    // The room for a longer content is taken before a byte is written: no space, no quota or a
    // file-size limit then fails here and leaves the old content whole. Once the blocks are
    // the file's, writing over them needs none.
    const auto size = static_cast<off_t>(content.size());
    if (size > info.st_size && ::posix_fallocate(fd, info.st_size, size - info.st_size) != 0) {
        // Drops a partial reservation.
        [[maybe_unused]] const int dropped = ::ftruncate(fd, info.st_size);
        return false;
    }
    bool ok = WriteAll(fd, content);
    ok = ok && ::ftruncate(fd, size) == 0;
    ok = ok && ::fsync(fd) == 0;
    return ok;
}
