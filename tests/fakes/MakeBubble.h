#pragma once

#include "game/CBubble.h"
#include "game/PlayRect.h"

// A bubble placed by hand, where a test needs it; the game itself only places them at random.
inline CBubble MakeBubble(float x, float y, float vx, float vy, int radius) {
    CBubble bubble;
    bubble.m_x = x;
    bubble.m_y = y;
    bubble.m_vx = vx;
    bubble.m_vy = vy;
    bubble.m_radius = radius;
    return bubble;
}

// A bubble rising straight up at `vy`, or keeping still at 0.
inline CBubble RisingBubble(float x, float y, float vy, int radius) {
    return MakeBubble(x, y, 0.0f, vy, radius);
}

inline CBubble StillBubble(float x, float y, int radius) {
    return MakeBubble(x, y, 0.0f, 0.0f, radius);
}

// A still bubble at the whole pixel in the middle of `area`, where a test clicks.
inline CBubble MiddleBubble(const PlayRect& area, int radius) {
    return StillBubble(static_cast<float>((area.left + area.right) / 2),
                       static_cast<float>((area.top + area.bottom) / 2), radius);
}
