#pragma once

// How games are drawn, as the options and "scores.dat" keep it. A plain int, so that a value no
// renderer knows survives a run unchanged; every value but OpenGL draws in software.
namespace DisplayMode {
inline constexpr int Software = 0;
inline constexpr int OpenGL = 1;
} // namespace DisplayMode
