#include "platform/CInstanceLock.h"

#include <QByteArray>
#include <QFile>
#include <QLockFile>

CInstanceLock::CInstanceLock(const std::string& path)
    : m_lock(std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(path)))) {
    // A copy may run for hours: only a lock whose process is gone counts as stale, never an
    // old one. (Where the file system takes no native file locks, Qt would otherwise take over
    // any lock older than 30 seconds.)
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_state = State::Held;
    } else if (m_lock->error() == QLockFile::LockFailedError) {
        m_state = State::HeldElsewhere;
    }
}

// QLockFile removes the lock file when it is destroyed holding it.
CInstanceLock::~CInstanceLock() = default;
