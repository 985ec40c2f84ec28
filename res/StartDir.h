#pragma once

// The directory the game runs in, as the build lays out its stage and the install (the
// top-level CMakeLists.txt): the effects' folder and the help page beside "scores.dat", and the
// command that starts the game, whose name the player's data directory takes too.
namespace StartDir {
inline constexpr char kAudio[] = ZORVIK_AUDIO_DIR_NAME;
inline constexpr char kHelpPage[] = ZORVIK_HELP_PAGE_NAME;
inline constexpr char kCommand[] = ZORVIK_COMMAND;
} // namespace StartDir
