#pragma once

// The mark a pop leaves: a shrinking star that pushes nearby bubbles while it lives.
class CBurst {
public:
    CBurst(int x, int y, int life);
    virtual ~CBurst();

    int m_x;
    int m_y;
    int m_life;
    int m_initialLife;
};
