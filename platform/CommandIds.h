#pragma once

// The commands the dialog layer itself sends: Enter without a default push button means IDOK,
// Escape and the close request IDCANCEL. Templates give these ids to their OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
