#pragma once

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

// A small file system of its own mounted on an (empty) directory while this object lives, so
// that a test can use up its blocks and inodes as a full disk would. Needs root (the suite
// runs so); Active() tells whether the mount was made.
class CSmallTmpfs {
public:
    CSmallTmpfs(const std::filesystem::path& dir, std::size_t bytes, int inodes) : m_dir(dir) {
        const std::string options =
            "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(inodes) + ",mode=0777";
        m_active =
            ::mount("tmpfs", m_dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~CSmallTmpfs() {
        if (m_active) {
            ::umount2(m_dir.c_str(), MNT_DETACH);
        }
    }

    CSmallTmpfs(const CSmallTmpfs&) = delete;
    CSmallTmpfs& operator=(const CSmallTmpfs&) = delete;

    bool Active() const { return m_active; }

    // Uses up every free block, then every free inode, with files named "filler*".
    bool Fill() const {
        const int fd = ::open((m_dir / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return false;
        }
        const std::vector<char> block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        for (int i = 0;; ++i) {
            const int more =
                ::open((m_dir / ("filler" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT, 0600);
            if (more < 0) {
                return full && errno == ENOSPC;
            }
            ::close(more);
        }
    }

private:
    std::filesystem::path m_dir;
    bool m_active = false;
};
