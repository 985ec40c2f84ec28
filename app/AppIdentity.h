#pragma once

// The desktop entry's id, from the build (ZORVIK_DESKTOP_ID): the name under which the desktop
// finds the program's entry and icon.
inline constexpr const char kDesktopId[] = ZORVIK_DESKTOP_ID;

// What the desktop knows the program by: its name, the desktop entry its windows belong to
// (compositors and task bars match them by it) and the icon that every window and the task bar
// show. Called once, right after the QApplication is made and before any window.
void SetApplicationIdentity();
