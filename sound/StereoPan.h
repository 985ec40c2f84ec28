#pragma once

// Where to put the one shared source so that an effect at x sounds where the player expects.
struct SourcePlacement {
    float x; // the source's position is (x, 0, kSourceZ)
    float gain;
};

// The effects sit this far in front of the listener.
inline constexpr float kSourceZ = 50.0f;

// x: pixels left (negative) or right of the middle of the play area. The effect is panned at
// constant power, its share of the right channel rising smoothly from 0 at the left edge
// (x = -200) through 0.5 in the middle to 1 at the right edge; beyond the edges it stays hard
// to that side.
SourcePlacement PlaceOnStereoField(float x);
