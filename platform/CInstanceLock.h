#pragma once

#include <memory>
#include <string>

class QLockFile;

// Keeps a second copy of the program away from what the first one holds: a lock file, taken
// at construction and released at destruction. The lock that a copy leaves behind when it is
// killed or crashes is taken over, however old; a running copy's lock never goes stale.
class CInstanceLock {
public:
    enum class State {
        Held,          // this copy holds the lock
        HeldElsewhere, // another running copy does
        Unavailable,   // no lock file can be made there (a read-only directory, say)
    };

    // `path` is the lock file's, in the system's file-name encoding.
    explicit CInstanceLock(const std::string& path);
    ~CInstanceLock();

    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    State GetState() const { return m_state; }

private:
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Unavailable;
};
