/*
 * Sets the default tuning and derives a level's speed range.
 */
#include "game/CGameRules.h"

#include "game/CheckedMath.h"

CGameRules::CGameRules()
    : m_damageLimit(100), m_speedRange(90), m_startLevel(1), m_popsPerLevel(10), m_extraBubbles(3),
      m_speedRangePerLevel(15) {}

CGameRules::~CGameRules() = default;

int CGameRules::SpeedRange(int level) const {
    // With the defaults, level 1 gives 90 + 15 * 1 = 105.
    const long long range = m_speedRange + static_cast<long long>(m_speedRangePerLevel) * level;
    return range < 1 ? 1 : ClampToInt(range);
}
