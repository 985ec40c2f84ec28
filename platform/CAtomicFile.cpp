#include "platform/CAtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

bool CAtomicFile::Write(const std::string& path, std::span<const std::uint8_t> content) {
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    // Qt's own fallback would write in place whenever the temporary file fails; ours does so
    // only for an existing file, and never once the temporary file exists.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return WriteInPlace(path, content);
    }
    const char* data = reinterpret_cast<const char*>(content.data());
    qint64 left = static_cast<qint64>(content.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            file.cancelWriting();
            break;
        }
        data += written;
        left -= written;
    }
    // A write error remembered by QSaveFile, here or in the flush, makes commit discard the
    // temporary file and fail; commit also syncs it to disk before the rename.
    if (!file.flush()) {
        file.cancelWriting();
    }
    return file.commit();
}

bool CAtomicFile::WriteInPlace(const std::string& path, std::span<const std::uint8_t> content) {
    // No O_CREAT: a file that is missing here cannot be made in this directory anyway. No
    // O_TRUNC: the file keeps its old bytes until the new ones are written over them.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const std::uint8_t* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        ok = written > 0;
        if (ok) {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    ok = ok && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    // close may report a deferred write error (network file systems).
    ok = ::close(fd) == 0 && ok;
    return ok;
}
