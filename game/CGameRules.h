#pragma once

// The fixed tuning values of one game.
class CGameRules {
public:
    CGameRules();
    virtual ~CGameRules();

    int m_damageLimit;
    int m_speedRange;
    int m_startLevel;
    int m_popsPerLevel;
    int m_extraBubbles;
    int m_speedRangePerLevel;
};
