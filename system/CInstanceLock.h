#pragma once

#include <string>

// Keeps a second copy of the program away from what the first one holds: a lock file, taken
// at construction and released at destruction. The file names the holder's process, the
// holder's own name and its host, one to a line; the holder also keeps an advisory lock
// (flock) on it while it lives, which the system drops however the process ends.
//
// A lock file that no running copy holds is stale and taken over, however old, whatever it
// holds (nothing, garbage, a process that is gone); a running copy's lock never goes stale.
// Nothing under the name can block the start: a name that is not this user's own regular file
// with one link is only reported, never written.
class CInstanceLock {
public:
    enum class State {
        Held,          // this copy holds the lock
        HeldElsewhere, // another running copy does
        Unavailable,   // no lock file can be made there (a read-only directory, say)
        NotAFile,      // the name holds something else: a directory, a link, a FIFO, a hard
                       // link, another user's file
        OtherHost,     // a copy on another host may hold it: GetHost names the host
    };

    // `path` is the lock file's, in the system's file-name encoding; `holder` is the name the
    // file gives the holding program, for a person who finds it (one line of text).
    CInstanceLock(const std::string& path, const std::string& holder);
    ~CInstanceLock();

    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    State GetState() const { return m_state; }
    // The host that the lock file names, for State::OtherHost.
    const std::string& GetHost() const { return m_host; }

private:
    // One try; false when the file changed under it and the try is to be repeated.
    bool TryLock();
    // Writes this copy's process and host into the held file.
    void WriteHolder();

    std::string m_path;
    std::string m_holder;
    std::string m_host;
    int m_fd = -1; // the held file, open while the lock is held
    State m_state = State::Unavailable;
};
