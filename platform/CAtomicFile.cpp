#include "platform/CAtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

bool CAtomicFile::Write(const std::string& path, std::span<const std::uint8_t> content) {
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    // Never fall back to writing the target in place: that is what this class exists to avoid.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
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
