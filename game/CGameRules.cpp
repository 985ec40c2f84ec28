#include "game/CGameRules.h"

CGameRules::CGameRules()
    : m_damageLimit(100), m_speedRange(90), m_startLevel(1), m_popsPerLevel(10), m_extraBubbles(3),
      m_speedRangePerLevel(15) {}

CGameRules::~CGameRules() = default;
