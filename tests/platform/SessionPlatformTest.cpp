// The platform the program chooses for itself in each kind of desktop session: XWayland's X
// server on a GNOME Wayland session, Qt's own choice everywhere else and wherever the player
// chose one.
#include "platform/SessionPlatform.h"

#include "tests/support/ReadableName.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SessionCase {
    const char* name;
    // std::less<> lets find() take a string_view, so the lookup in the test needs no temporary
    // string.
    std::map<std::string, std::string, std::less<>> environment;
    std::vector<const char*> arguments; // after the program's name
    // No value means that the choice is left to Qt.
    std::optional<std::string> expected;
};

// GoogleTest finds this function through the type's namespace and prints the case's name in a
// failure, not the bytes of the struct.
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.name;
}

// A GNOME Wayland session with its XWayland, as GNOME's session manager sets it up.
std::map<std::string, std::string, std::less<>> Gnome() {
    return {{"XDG_SESSION_TYPE", "wayland"},
            {"XDG_CURRENT_DESKTOP", "GNOME"},
            {"WAYLAND_DISPLAY", "wayland-0"},
            {"DISPLAY", ":0"}};
}

// Replaces a variable that Gnome() sets, such as DISPLAY, or adds one that it does not, such as
// QT_QPA_PLATFORM.
std::map<std::string, std::string, std::less<>> GnomeWith(const std::string& name,
                                                          const std::string& value) {
    auto environment = Gnome();
    environment[name] = value;
    return environment;
}

std::map<std::string, std::string, std::less<>> GnomeWithout(const std::string& name) {
    auto environment = Gnome();
    environment.erase(name);
    return environment;
}

// These stand above kCases because objects in one file are initialised in the order of their
// definitions, and the table copies them.
const std::optional<std::string> kX11 = "xcb";
const std::optional<std::string> kQtChooses = std::nullopt;

// A row departs from the plain GNOME session by one variable or by its arguments, so a failure
// points at one rule. The desktop variable is a list parted by colons, matched by whole entries in
// either case: "ubuntu:GNOME" holds the entry GNOME, while "GNOME-Flashback" is a different entry.
const SessionCase kCases[] = {
    {"GNOME", Gnome(), {}, kX11},
    {"Ubuntu's GNOME", GnomeWith("XDG_CURRENT_DESKTOP", "ubuntu:GNOME"), {}, kX11},
    {"GNOME Classic", GnomeWith("XDG_CURRENT_DESKTOP", "GNOME-Classic:GNOME"), {}, kX11},
    {"gnome in lower case", GnomeWith("XDG_CURRENT_DESKTOP", "gnome"), {}, kX11},
    {"the game's own arguments only", Gnome(), {"-style", "Fusion"}, kX11},
    {"GNOME on X11", GnomeWith("XDG_SESSION_TYPE", "x11"), {}, kQtChooses},
    {"no session type", GnomeWithout("XDG_SESSION_TYPE"), {}, kQtChooses},
    {"GNOME without XWayland", GnomeWithout("DISPLAY"), {}, kQtChooses},
    {"GNOME with an empty DISPLAY", GnomeWith("DISPLAY", ""), {}, kQtChooses},
    {"KDE Plasma", GnomeWith("XDG_CURRENT_DESKTOP", "KDE"), {}, kQtChooses},
    {"sway", GnomeWith("XDG_CURRENT_DESKTOP", "sway"), {}, kQtChooses},
    {"no desktop named", GnomeWithout("XDG_CURRENT_DESKTOP"), {}, kQtChooses},
    {"a desktop whose name holds GNOME",
     GnomeWith("XDG_CURRENT_DESKTOP", "GNOME-Flashback"),
     {},
     kQtChooses},
    {"the player's Wayland", GnomeWith("QT_QPA_PLATFORM", "wayland"), {}, kQtChooses},
    {"the player's X11", GnomeWith("QT_QPA_PLATFORM", "xcb"), {}, kQtChooses},
    {"an empty QT_QPA_PLATFORM", GnomeWith("QT_QPA_PLATFORM", ""), {}, kX11},
    {"the player's platform argument", Gnome(), {"-platform", "wayland"}, kQtChooses},
    {"the player's platform argument with two dashes",
     Gnome(),
     {"--platform", "wayland"},
     kQtChooses},
    {"the player's platform argument among others",
     Gnome(),
     {"-style", "Fusion", "-platform", "wayland"},
     kQtChooses},
};

class SessionPlatformTest : public testing::TestWithParam<SessionCase> {};

TEST_P(SessionPlatformTest, onlyAGnomeWaylandSessionWithXWaylandAndNoChoiceOfThePlayersGoesToX11) {
    const SessionCase& c = GetParam();
    // The program's name comes first, as in main, so "-platform wayland" gives a count of 3. No
    // null pointer closes this array, so Choose has to keep to the count.
    std::vector<const char*> argv{"zorvik"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // A variable that is not set reads as an empty string, so a missing DISPLAY and an empty one
    // look the same to Choose.
    const auto variable = [&](std::string_view name) {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? std::string() : found->second;
    };
    EXPECT_EQ(SessionPlatform::Choose(variable, int(argv.size()), argv.data()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionPlatformTest, testing::ValuesIn(kCases), ReadableName());

TEST(SessionPlatformDialogsTest, onlyGnomesWindowManagerMinimisesNoDialog) {
    const std::pair<const char*, bool> desktops[] = {
        {"GNOME", true}, {"ubuntu:GNOME", true},     {"gnome", true}, {"KDE", false},
        {"sway", false}, {"GNOME-Flashback", false}, {"", false},
    };
    for (const auto& [desktop, minimisesNoDialog] : desktops) {
        // Answers for the desktop's name alone and gives an empty string for any other variable,
        // so a true result cannot depend on the session type or on DISPLAY.
        const auto variable = [desktop = std::string(desktop)](std::string_view name) {
            return name == "XDG_CURRENT_DESKTOP" ? desktop : std::string();
        };
        EXPECT_EQ(SessionPlatform::MinimisesNoDialog(variable), minimisesNoDialog) << desktop;
    }
}

} // namespace
