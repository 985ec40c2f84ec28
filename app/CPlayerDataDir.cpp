#include "app/CPlayerDataDir.h"

#include "res/StartDir.h"

#include <random>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Points `link` at `target`, replacing the link that stood there, in one rename so that a game
// running meanwhile never finds the name missing.
std::error_code Relink(const fs::path& target, const fs::path& link) {
    std::error_code error;
    // A name of its own, so that two launchers starting at once do not meet on it. Appended
    // piece by piece: GCC 12 warns wrongly (-Wrestrict) on "." + a temporary when optimising.
    std::string name = ".";
    name += link.filename().string();
    name += ".new-";
    name += std::to_string(std::random_device()());
    const fs::path fresh = link.parent_path() / name;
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

// A link made by a launcher: to `name` in this install's data directory, or in that of an
// install elsewhere (another prefix, an older version), which is laid out the same way.
bool IsInstalledLink(const fs::path& link, const fs::path& installed, const fs::path& name) {
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error).lexically_normal();
    if (error || target == installed / name) {
        return !error;
    }
    fs::path dir = target;
    for (auto part = name.begin(); part != name.end(); ++part) {
        dir = dir.parent_path();
    }
    fs::path own = installed.lexically_normal();
    if (own.filename().empty()) {
        own = own.parent_path(); // a trailing separator
    }
    return target.is_absolute() && dir / name == target && dir.filename() == own.filename();
}

// Links `name` of the data directory to the installed copy where nothing stands, and renews a
// launcher's link; anything else there is the player's and stays as it is.
std::error_code Provide(const fs::path& dir, const fs::path& installed, const fs::path& name) {
    const fs::path link = dir / name;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(link, error);
    if (status.type() == fs::file_type::not_found) {
        fs::create_symlink(installed / name, link, error);
        // Made meanwhile by another launcher, or by the player: theirs either way.
        return error == std::errc::file_exists ? std::error_code() : error;
    }
    if (error || !fs::is_symlink(status) || !IsInstalledLink(link, installed, name)) {
        return std::error_code();
    }
    return Relink(installed / name, link);
}

// The installed help page's translations, "help.<language>.htm".
std::vector<fs::path> TranslatedHelpPages(const fs::path& installed) {
    std::vector<fs::path> pages;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(installed, error)) {
        const std::string name = entry.path().filename().string();
        const fs::path stem = fs::path(StartDir::kHelpPage).stem();
        const fs::path extension = fs::path(StartDir::kHelpPage).extension();
        if (entry.is_regular_file() &&
            name.size() > stem.string().size() + extension.string().size() + 1 &&
            name.starts_with(stem.string() + ".") && name.ends_with(extension.string())) {
            pages.push_back(entry.path().filename());
        }
    }
    return pages;
}

std::string Failure(const fs::path& path, const std::error_code& error) {
    return path.string() + ": " + error.message();
}

} // namespace

fs::path CPlayerDataDir::Locate(const std::string& xdgDataHome, const std::string& home) {
    // The base directory standard: a relative path in the variable is to be ignored.
    if (fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / StartDir::kCommand;
    }
    if (fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / StartDir::kCommand;
    }
    return fs::path();
}

std::string CPlayerDataDir::Prepare(const fs::path& dir, const fs::path& installed) {
    if (dir.empty()) {
        return "neither XDG_DATA_HOME nor HOME names an absolute directory";
    }
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        return Failure(dir, error);
    }
    // The help page goes first: where the link is new, it also proves that the directory takes
    // new files before the game counts on saving there. Its translations ("help.de.htm")
    // follow.
    if (const std::error_code linked = Provide(dir, installed, StartDir::kHelpPage)) {
        return Failure(dir / StartDir::kHelpPage, linked);
    }
    for (const fs::path& page : TranslatedHelpPages(installed)) {
        if (const std::error_code linked = Provide(dir, installed, page)) {
            return Failure(dir / page, linked);
        }
    }
    // An "audio" of the player's own (a link to another folder, say) is used as it is: nothing
    // is ever made inside it.
    const fs::path audio = dir / StartDir::kAudio;
    const fs::file_status status = fs::symlink_status(audio, error);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directory(audio, error);
        if (error) {
            return Failure(audio, error);
        }
    } else if (!fs::is_directory(status)) {
        return std::string();
    }
    std::vector<fs::path> effects;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(installed / StartDir::kAudio, error)) {
        if (entry.is_regular_file()) {
            effects.push_back(entry.path().filename());
        }
    }
    for (const fs::path& effect : effects) {
        const fs::path name = fs::path(StartDir::kAudio) / effect;
        if (const std::error_code linked = Provide(dir, installed, name)) {
            return Failure(dir / name, linked);
        }
    }
    return std::string();
}
