#pragma once

// The program's name, from the build (the CMake project's name): the caption of its dialogs and
// message boxes, the start of the game window's caption, and what the desktop calls it.
inline constexpr char kProgramName[] = ZORVIK_PROGRAM_NAME;
