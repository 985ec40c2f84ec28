#include "app/CPlayerDataDir.h"

#include <random>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAudioDir = "audio";
constexpr const char* kHelpPage = "help.htm";

// Points `link` at `target`, replacing whatever link or file stood there, in one rename so that
// a game running meanwhile never finds the name missing.
std::error_code Relink(const fs::path& target, const fs::path& link) {
    std::error_code error;
    // A name of its own, so that two launchers starting at once do not meet on it.
    const fs::path fresh = link.parent_path() / ("." + link.filename().string() + ".new-" +
                                                 std::to_string(std::random_device()()));
    fs::create_symlink(target, fresh, error);
    if (!error) {
        fs::rename(fresh, link, error);
        if (error) {
            std::error_code ignored;
            fs::remove(fresh, ignored);
        }
    }
    return error;
}

std::string Failure(const fs::path& path, const std::error_code& error) {
    return path.string() + ": " + error.message();
}

} // namespace

fs::path CPlayerDataDir::Locate(const std::string& xdgDataHome, const std::string& home) {
    // The base directory standard: a relative path in the variable is to be ignored.
    if (fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "zorvik";
    }
    if (fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / "zorvik";
    }
    return fs::path();
}

std::string CPlayerDataDir::Prepare(const fs::path& dir, const fs::path& installed) {
    if (dir.empty()) {
        return "neither XDG_DATA_HOME nor HOME names an absolute directory";
    }
    std::error_code error;
    for (const fs::path& made : {dir, dir / kAudioDir}) {
        fs::create_directories(made, error);
        if (error) {
            return Failure(made, error);
        }
    }
    // The help page goes first: it is always linked, so it also proves that the directory
    // takes new files before the game counts on saving there.
    if (const std::error_code linked = Relink(installed / kHelpPage, dir / kHelpPage)) {
        return Failure(dir / kHelpPage, linked);
    }
    std::vector<fs::path> effects;
    for (const fs::directory_entry& entry : fs::directory_iterator(installed / kAudioDir, error)) {
        if (entry.is_regular_file()) {
            effects.push_back(entry.path().filename());
        }
    }
    for (const fs::path& effect : effects) {
        const fs::path link = dir / kAudioDir / effect;
        if (const std::error_code linked = Relink(installed / kAudioDir / effect, link)) {
            return Failure(link, linked);
        }
    }
    return std::string();
}
