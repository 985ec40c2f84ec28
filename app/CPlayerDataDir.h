#pragma once

#include <filesystem>
#include <string>

// The player's own directory, where the installed game runs and keeps "scores.dat": the start
// directory of every game started through the launcher. It holds links to the installed sound
// effects and help page, renewed at every start, so that an update reaches every player. What
// the player put there instead (a file of their own, a folder, a link elsewhere) is theirs:
// used as it is, never replaced, removed or written through.
class CPlayerDataDir {
public:
    // "$XDG_DATA_HOME/zorvik"; an unset, empty or relative XDG_DATA_HOME means
    // "$HOME/.local/share". Empty when neither gives an absolute directory. Both arguments are
    // the variables' values, empty when unset.
    static std::filesystem::path Locate(const std::string& xdgDataHome, const std::string& home);

    // Creates `dir` when it is missing and links into it "help.htm" and, inside "audio/", every
    // effect of `installed` (the installed copies, laid out as in the game's start directory):
    // a link only where nothing stands, a renewed one only where a launcher's link to an
    // installed data directory stands. An "audio" that is no directory of its own gets
    // nothing. Returns what went wrong, or an empty string once the directory is ready.
    static std::string Prepare(const std::filesystem::path& dir,
                               const std::filesystem::path& installed);
};
