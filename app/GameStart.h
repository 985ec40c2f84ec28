#pragma once

#include <functional>
#include <optional>

// The start that the game and its installed launcher share, from the command line to the end
// of the game.
namespace GameStart {

// Answers --help and --version before the window system is reached, makes the application (on
// the platform that the session asks for, see SessionPlatform) and refuses what is left of the
// command line, gives the application its desktop identity and plays the game; the exit
// status. `enterStartDir`, when given, runs once the application exists and before the game:
// it makes the directory the game runs in current, or returns the exit status that ends the
// program instead.
int Run(int argc, char** argv, const std::function<std::optional<int>()>& enterStartDir = {});

} // namespace GameStart
