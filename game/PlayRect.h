#pragma once

// The play area in client pixels of the game window, y growing downward.
// Right and bottom are exclusive.
struct PlayRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
