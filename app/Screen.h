#pragma once

// The screens of the flow. A dialog ends with the value of the screen that follows it; the game
// window alone ends with the final score. Any value outside MainMenu..Options ends the flow.
namespace Screen {
inline constexpr int Quit = 0;
inline constexpr int MainMenu = 1;
inline constexpr int HighScores = 2;
inline constexpr int NewGame = 3;
inline constexpr int JudgeScore = 4;
inline constexpr int NotEnough = 5;
inline constexpr int NewHighScore = 6;
inline constexpr int Options = 7;
} // namespace Screen
