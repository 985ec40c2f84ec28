#pragma once

#include "game/PlayRect.h"

class CRandomSource;

// One bubble. The constructor zeroes every field; Respawn places it before use.
class CBubble {
public:
    CBubble();
    virtual ~CBubble();

    void Move(int elapsedMs);
    bool HasEscaped(int top) const;
    // Draws radius, x, y and rise speed from `random`, in that order.
    void Respawn(const PlayRect& playRect, int speedRange, CRandomSource& random);
    bool HitTest(int x, int y) const;

    // Every bubble's radius lies in this range, both ends included.
    static constexpr int kSmallestRadius = 10;
    static constexpr int kLargestRadius = 34;

    float m_x;
    float m_y;
    float m_vx;
    float m_vy;
    int m_radius;
};
