#pragma once

#include <string>

class CHighScores;

// The one owner of "scores.dat" on disk: where it lives, reading it at start and writing it
// atomically whenever what it holds changes. What the bytes mean is CScoresFile's.
class CScoresStore {
public:
    static constexpr const char* kFileName = "scores.dat";

    // The full path of "scores.dat": the start directory, "/" (always added) and the name. This
    // is also the whole text of the message box that a failed save shows.
    static std::string Path(const std::string& startDir);

    // The lock that keeps a second copy away from the file: beside the file that a save of
    // "scores.dat" writes, the target of the player's own link too.
    static std::string LockPath(const std::string& startDir);

    // Sets both options and fills the (empty) table from the file, or with the defaults when it
    // is missing, unreadable, too short or no regular file of this user's; the table ends
    // sorted. Only the first CScoresFile::kMaxFileBytes are read. False when something stands
    // under the name that could not be read: saving the defaults over it would lose it.
    static bool LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                           CHighScores& table);

    // Replaces the file with the two options, as held, and the table. False when the file could
    // not be written, the user may not write it, the name holds anything but a regular file or
    // this user's link to one, or the content would not fit CScoresFile::kMaxFileBytes; the
    // old file then stays whole and the caller shows the path.
    static bool SaveScores(const std::string& startDir, int displayMode, int soundOn,
                           const CHighScores& table);
};
