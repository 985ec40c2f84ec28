#pragma once

#include <string>

class CHighScores;

// The one owner of "scores.dat" on disk: where it lives, reading it at start and writing it
// atomically at exit. What the bytes mean is CScoresFile's.
class CScoresStore {
public:
    static constexpr const char* kFileName = "scores.dat";

    // The full path of "scores.dat": the start directory, "/" (always added) and the name. This
    // is also the whole text of the message box that a failed save shows.
    static std::string Path(const std::string& startDir);

    // Sets both options and fills the (empty) table from the file, or with the defaults when it
    // is missing, unreadable or too short; the table ends sorted.
    static void LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                           CHighScores& table);

    // Replaces the file with the two options, as held, and the table. False when the file could
    // not be written; the old file then stays whole and the caller shows the path.
    static bool SaveScores(const std::string& startDir, int displayMode, int soundOn,
                           const CHighScores& table);
};
