#pragma once

// The game window's client area: the play area lies kPlayMargin in from the left, top and right
// edges, above a band of kButtonBand at the bottom that holds the "E&xit Game" button.
// Renderers get the play area and the window and work out the rest; nothing else repeats these.
namespace GameLayout {
inline constexpr int kPlayMargin = 5;
inline constexpr int kButtonBand = 50;
} // namespace GameLayout
