#pragma once

#include "game/CBubble.h"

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
