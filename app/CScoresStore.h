#pragma once

#include <string>

class CHighScores;

// Where the application object's LoadScores and SaveScores do their work: "scores.dat" in the
// start directory, read with the defaults for a missing or short file, written atomically.
class CScoresStore {
public:
    // The full path of "scores.dat": the start directory, "/" and the name. This is also the
    // whole text of the message box that a failed save shows.
    static std::string Path(const std::string& startDir);

    // Sets both options and fills the (empty) table from the file, or with the defaults; the
    // table ends sorted.
    static void LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                           CHighScores& table);

    // Replaces the file with the two options, as held, and the table. False when the file could
    // not be written; the old file then stays whole and the caller shows the path.
    static bool SaveScores(const std::string& startDir, int displayMode, int soundOn,
                           const CHighScores& table);
};
