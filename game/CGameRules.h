#pragma once

// The fixed tuning values of one game.
class CGameRules {
public:
    CGameRules();
    virtual ~CGameRules();

    // The modulus of a new bubble's random rise speed at `level`; kept positive and in range.
    int SpeedRange(int level) const;

    int m_damageLimit;
    int m_speedRange;
    int m_startLevel;
    int m_popsPerLevel;
    int m_extraBubbles;
    int m_speedRangePerLevel;
};
