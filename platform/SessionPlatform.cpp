/*
 * Decides from environment variables and the command line whether to name a Qt platform plugin.
 * The variables are read through the function passed in, so the decision itself never touches the
 * real environment; ProcessVariable is the reader that does.
 */
#include "platform/SessionPlatform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// XDG_CURRENT_DESKTOP is a colon-separated list of names, the desktop itself among them
// ("ubuntu:GNOME").
bool NamesGnome(std::string_view desktops) {
    while (!desktops.empty()) {
        // For "ubuntu:GNOME" end is 6, and seven characters are dropped to leave "GNOME"; there
        // find gives npos, which min turns into the length, so the last name needs no colon.
        const std::size_t end = std::min(desktops.find(':'), desktops.size());
        if (SameIgnoringCase(desktops.substr(0, end), "GNOME")) {
            return true;
        }
        desktops.remove_prefix(std::min(end + 1, desktops.size()));
    }
    return false;
}

// Qt takes the option with one dash or two.
bool AsksForAPlatform(int argc, const char* const* argv) {
    // Skips the program's name; with argc 0 the range is empty.
    return std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* arg) {
        const std::string_view option = arg;
        return option == "-platform" || option == "--platform";
    });
}

} // namespace

std::string SessionPlatform::ProcessVariable(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : std::string();
}

std::optional<std::string> SessionPlatform::Choose(const Variable& variable, int argc,
                                                   const char* const* argv) {
    if (!variable("QT_QPA_PLATFORM").empty() || AsksForAPlatform(argc, argv)) {
        return std::nullopt;
    }
    if (variable("XDG_SESSION_TYPE") == "wayland" && NamesGnome(variable("XDG_CURRENT_DESKTOP")) &&
        !variable("DISPLAY").empty()) {
        return "xcb";
    }
    return std::nullopt;
}

bool SessionPlatform::MinimisesNoDialog(const Variable& variable) {
    return NamesGnome(variable("XDG_CURRENT_DESKTOP"));
}
