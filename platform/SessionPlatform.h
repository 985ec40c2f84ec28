#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Which of Qt's platform plugins the program should use in the desktop session it was started
// in, where the player chose none. Decided before the application is made, from the
// environment and the command line given, so that it can be told any session.
namespace SessionPlatform {

// An environment variable's value, empty when it is unset.
using Variable = std::function<std::string(std::string_view name)>;

// The running process's environment.
std::string ProcessVariable(std::string_view name);

// "xcb" on a GNOME Wayland session with an X server (XWayland) at hand: GNOME's compositor
// draws no title bars for Wayland clients, and Qt's own shows minimise and maximise on every
// window whatever its flags, while GNOME's title bar for an X11 window shows only the buttons
// the window's hints allow. Nothing where the player chose a platform (QT_QPA_PLATFORM, or
// -platform on the command line of `argc` arguments in `argv`, the program's name first), and
// in every other session: Qt's own choice stands.
std::optional<std::string> Choose(const Variable& variable, int argc, const char* const* argv);

// Whether the desktop's window manager minimises no dialog window, whatever its hints ask:
// GNOME's (XDG_CURRENT_DESKTOP names GNOME), on X11 and through XWayland alike. A window that
// has a minimise box then has to be a normal window to keep it.
bool MinimisesNoDialog(const Variable& variable);

} // namespace SessionPlatform
