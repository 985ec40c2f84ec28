#pragma once

// A burst is drawn as a star of eight rays, each the outer half of a radius as long as the
// burst's life; both renderers draw it from these.
namespace BurstStar {

inline constexpr int kRayCount = 8;

// The step between rays, slightly less than pi/4: this is what puts ray 6 one column left of
// the centre in the software renderer.
inline constexpr double kRayAngleStep = 0.785398163375;

// Where a ray starts, as a share of the life; it ends at the whole life.
inline constexpr double kRayStart = 0.5;

} // namespace BurstStar
