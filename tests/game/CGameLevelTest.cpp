#include "tests/game/CGameHarness.h"
#include "tests/support/ReadableName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using Played = CRecordingSoundSink::CPlayed;

struct LevelCase {
    int level;
    int levelPops;
    int levelAfter;
    int levelPopsAfter;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level << " with " << c.levelPops << " pops";
}

class LevelUpTest : public ::testing::TestWithParam<LevelCase>, protected CGameHarness {};

// The level rises once the pops since the last level-up exceed 10 times the level; once per
// tick, without carrying pops over; the same tick tops the population up to level + 3.
TEST_P(LevelUpTest, RisesOnceWhenPopsExceedTenTimesTheLevel) {
    const LevelCase& c = GetParam();
    m_game.m_level = c.level;
    FillPopulation();
    const std::size_t before = m_game.m_bubbles.size();
    m_game.m_levelPops = c.levelPops;

    m_game.Tick(10);

    EXPECT_EQ(m_game.m_level, c.levelAfter);
    EXPECT_EQ(m_game.m_levelPops, c.levelPopsAfter);
    const bool rose = c.levelAfter > c.level;
    const std::vector<Played> expected =
        rose ? std::vector<Played>{{SoundCue::LevelUp, 0.0f, 0.0f}} : std::vector<Played>{};
    EXPECT_EQ(m_sink.m_played, expected);
    EXPECT_EQ(m_game.m_bubbles.size(), before + (rose ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelUpTest,
                         ::testing::Values(LevelCase{1, 10, 1, 10}, LevelCase{1, 11, 2, 0},
                                           LevelCase{1, 15, 2, 0}, LevelCase{2, 20, 2, 20},
                                           LevelCase{2, 21, 3, 0}, LevelCase{1, 1000, 2, 0},
                                           LevelCase{7, 71, 8, 0}),
                         ReadableName());

class LevelProgressTest : public ::testing::Test, protected CGameHarness {};

TEST_F(LevelProgressTest, FifteenPopsRaiseToLevelTwoWhichThenNeedsTwentyOne) {
    m_game.Tick(10);
    ASSERT_EQ(m_game.m_bubbles.size(), 4u);

    m_game.m_levelPops = 15;
    m_game.Tick(10);
    EXPECT_EQ(m_game.m_level, 2);
    EXPECT_EQ(m_game.m_levelPops, 0);
    EXPECT_EQ(m_game.m_bubbles.size(), 5u);

    m_game.m_levelPops = 20;
    m_game.Tick(10);
    EXPECT_EQ(m_game.m_level, 2);

    m_game.m_levelPops = 21;
    m_game.Tick(10);
    EXPECT_EQ(m_game.m_level, 3);
    EXPECT_EQ(m_game.m_bubbles.size(), 6u);
}

// The bubble that a level-up adds already rises with the new level's speed range (120).
TEST_F(LevelProgressTest, AddedBubbleUsesTheNewLevelsSpeedRange) {
    m_game.Tick(10); // 16 draws of 0: four bubbles of radius 10 below the field
    m_random.m_values.assign(16, 0);
    m_random.m_values.insert(m_random.m_values.end(), {0, 0, 0, 119});
    m_game.m_levelPops = 11;

    m_game.Tick(10);

    ASSERT_EQ(m_game.m_bubbles.size(), 5u);
    // 119 mod 120 + 40 - 10; with level 1's range of 105 it would be 44.
    EXPECT_EQ(m_game.m_bubbles.back().m_vy, 149.0f);
    EXPECT_EQ(m_game.m_bubbles.back().m_y, 440.0f) << "not moved in the tick that adds it";
}

} // namespace
