#pragma once

#include <iosfwd>
#include <optional>

// The options a player may give: --help and --version answer and end the program; anything
// else is refused. Each returns the exit status when the command line ends the program, and
// nothing when the game should start. `argv` holds `argc` arguments, the program's name first.
namespace CommandLine {

// A command line that asks for what the program does not have.
inline constexpr int kUsageError = 2;

// Before the window system is reached, so that both work in a terminal without a desktop.
std::optional<int> Answer(int argc, const char* const* argv, std::ostream& out);
// Before the window system is reached too, so that a mistyped option is refused also where
// no display could be opened: anything that is not one of Qt's documented options.
std::optional<int> RefuseUnknown(int argc, const char* const* argv, std::ostream& err);
// After Qt took the options it knows (-display, -platform and the like): whatever is left is
// not an option of the game, said on `err`. Catches an option of Qt's that this platform does
// not take.
std::optional<int> RefuseTheRest(int argc, const char* const* argv, std::ostream& err);

} // namespace CommandLine
