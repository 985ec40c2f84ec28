#pragma once

#include "game/PlayRect.h"

// The game window's play area at 96 dots per inch, 343 x 415 pixels: where the benchmarks, the
// soak and the picture tests play as in the real window. app_CGameDlgTest checks that the window
// gives this.
inline constexpr PlayRect kWindowPlayRect{5, 5, 348, 420};
