#include "system/CInstanceLock.h"

#include "system/RegularFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A holder's lines are short; a longer file is garbage anyway.
constexpr std::size_t kMaxContent = 4096;
// A file that keeps changing under us while others race for it: give up rather than spin.
constexpr int kAttempts = 8;

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return std::string();
    }
    return name;
}

std::string ReadContent(int fd) {
    std::string content;
    char chunk[512];
    while (content.size() < kMaxContent) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(content.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
    return content;
}

// The holder as the file names it: "pid\nname\nhost\n" and maybe more lines. False for
// anything else.
bool ParseHolder(const std::string& content, long& pid, std::string& host) {
    const std::size_t first = content.find('\n');
    const std::size_t second = first == std::string::npos ? first : content.find('\n', first + 1);
    const std::size_t third = second == std::string::npos ? second : content.find('\n', second + 1);
    if (third == std::string::npos || first == 0 || first > 18) {
        return false;
    }
    for (std::size_t i = 0; i < first; ++i) {
        if (content[i] < '0' || content[i] > '9') {
            return false;
        }
    }
    pid = std::strtol(content.c_str(), nullptr, 10);
    host = content.substr(second + 1, third - second - 1);
    return pid > 0;
}

bool ProcessRuns(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Only a file that is this user's and nothing else's is ever written: a hard link would carry
// the holder's lines into another file, another user's file is theirs.
bool OwnLoneFile(const struct stat& file) {
    return S_ISREG(file.st_mode) && file.st_nlink == 1 && file.st_uid == ::geteuid();
}

} // namespace

CInstanceLock::CInstanceLock(const std::string& path, const std::string& holder)
    : m_path(path), m_holder(holder) {
    for (int attempt = 0; attempt < kAttempts && !TryLock(); ++attempt) {
    }
}

CInstanceLock::~CInstanceLock() {
    if (m_fd < 0) {
        return;
    }
    // Only the file this copy holds goes: a name that someone replaced stays as it is.
    struct stat held {};
    struct stat named {};
    if (::fstat(m_fd, &held) == 0 && ::lstat(m_path.c_str(), &named) == 0 &&
        RegularFile::SameFile(held, named)) {
        ::unlink(m_path.c_str());
    }
    ::close(m_fd);
}

bool CInstanceLock::TryLock() {
    m_state = State::Unavailable;
    // Looked at before the open, so that nothing but a regular file is ever opened.
    struct stat named {};
    if (::lstat(m_path.c_str(), &named) == 0 && !OwnLoneFile(named)) {
        m_state = State::NotAFile;
        return true;
    }
    const int fd =
        ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO) {
            m_state = State::NotAFile;
            return true;
        }
        return errno != ENOENT && errno != EEXIST; // a name that came or went: try again
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !OwnLoneFile(opened)) {
        ::close(fd);
        m_state = State::NotAFile;
        return true;
    }
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno == EWOULDBLOCK) {
        ::close(fd);
        m_state = State::HeldElsewhere;
        return true;
    }
    // The holder before removes the name when it ends; a file opened before that is no lock.
    if (::lstat(m_path.c_str(), &named) != 0 || !RegularFile::SameFile(named, opened)) {
        ::close(fd);
        return false;
    }
    long pid = 0;
    std::string host;
    const std::string ours = HostName();
    if (ParseHolder(ReadContent(fd), pid, host)) {
        // Its advisory lock does not reach this host: only the player can tell.
        if (host != ours) {
            ::close(fd);
            m_host = host;
            m_state = State::OtherHost;
            return true;
        }
        // Without advisory locks on this file system the process is all there is to go by.
        if (!locked && pid != ::getpid() && ProcessRuns(pid)) {
            ::close(fd);
            m_state = State::HeldElsewhere;
            return true;
        }
    }
    m_fd = fd;
    m_state = State::Held;
    WriteHolder();
    return true;
}

void CInstanceLock::WriteHolder() {
    const std::string content =
        std::to_string(::getpid()) + "\n" + m_holder + "\n" + HostName() + "\n";
    if (::ftruncate(m_fd, 0) == 0) {
        // A lock whose content did not make it is still held; the next copy takes it as stale
        // only once this one has ended.
        const ssize_t written = ::pwrite(m_fd, content.data(), content.size(), 0);
        static_cast<void>(written);
    }
}
