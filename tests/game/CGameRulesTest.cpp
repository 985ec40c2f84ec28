#include "game/CGameRules.h"

#include <gtest/gtest.h>

// The tuning values are fixed; the rest of the game is balanced on them.
TEST(GameRulesTest, HoldsTheFixedTuningValues) {
    const CGameRules rules;
    EXPECT_EQ(rules.m_damageLimit, 100);
    EXPECT_EQ(rules.m_speedRange, 90);
    EXPECT_EQ(rules.m_startLevel, 1);
    EXPECT_EQ(rules.m_popsPerLevel, 10);
    EXPECT_EQ(rules.m_extraBubbles, 3);
    EXPECT_EQ(rules.m_speedRangePerLevel, 15);
}
