/*
 * Pushes the game to the ends of its number ranges: huge scores, damage, pop counts, elapsed times
 * and positions, and damage below zero. Each test sets the extreme value directly in the game,
 * then clicks or ticks and expects a value held at the limit, a finite one or a valid sound.
 */
#include "tests/game/CGameHarness.h"
#include "tests/support/ReadableName.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct SaturationCase {
    const char* name;
    int pops; // bubbles of radius 10, 30 points each, under one click
    int scoreBefore;
    int damageBefore;
    int score;
    int damage;
};

void PrintTo(const SaturationCase& c, std::ostream* os) {
    *os << c.name;
}

class ChainSaturationTest : public ::testing::TestWithParam<SaturationCase>,
                            protected CGameHarness {};

// A score that would pass the largest int stays there; the chain still heals.
TEST_P(ChainSaturationTest, ScoreStopsAtTheLargestInt) {
    const SaturationCase& c = GetParam();
    for (int i = 0; i < c.pops; ++i) {
        Place(300.0f, 200.0f, 0.0f, 0.0f, 10);
    }
    m_game.m_score = c.scoreBefore;
    m_game.m_damage = c.damageBefore;

    m_game.Click(300, 200);

    EXPECT_EQ(m_game.m_score, c.score);
    EXPECT_EQ(m_game.m_damage, c.damage);
}

// Thirty pops give 900 + 2^30 + 50, which fits; with 31 the bonus of 2^31 alone is too large. Near
// the limit, two pops still heal 4, from 10 to 6, while a single pop heals nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainSaturationTest,
    ::testing::Values(SaturationCase{"ThirtyPopsStillFit", 30, 0, 100, 30 * 30 + (1 << 30) + 50, 0},
                      SaturationCase{"ThirtyOnePopsPassTheLimit", 31, 0, 100, INT_MAX, 0},
                      SaturationCase{"FortyPops", 40, 0, 5, INT_MAX, 0},
                      SaturationCase{"HundredPops", 100, 12345, 1000, INT_MAX, 0},
                      SaturationCase{"BonusNearTheLimit", 2, INT_MAX - 100, 10, INT_MAX, 6},
                      SaturationCase{"PointsNearTheLimit", 1, INT_MAX - 5, 10, INT_MAX, 10}),
    ReadableName());

class GameLimitsTest : public ::testing::Test, protected CGameHarness {};

TEST_F(GameLimitsTest, DamageAndLevelPopsStopAtTheLargestInt) {
    FillPopulation();
    m_game.m_damage = INT_MAX - 2;
    m_game.m_levelPops = INT_MAX;
    Place(300.0f, -100.0f, 0.0f, 0.0f, 34);
    Place(100.0f, 200.0f, 0.0f, 0.0f, 10);

    // The click must come before the tick, because the level-up in the tick resets the pop count
    // to 0.
    m_game.Click(100, 200);
    EXPECT_EQ(m_game.m_levelPops, INT_MAX);
    m_game.Tick(10);

    EXPECT_EQ(m_game.m_damage, INT_MAX);
    EXPECT_TRUE(m_game.m_gameOver);
    EXPECT_EQ(m_game.m_level, 2);
    EXPECT_EQ(m_game.m_levelPops, 0);
}

// A pause as long as an int allows ends quickly and leaves every value finite.
TEST_F(GameLimitsTest, LongestElapsedTimeStaysFinite) {
    FillPopulation();
    Place(300.0f, 200.0f, 1.0e6f, 0.0f, 20);
    Place(300.0f, 200.0f, -3.0e30f, 0.0f, 20);
    m_game.m_bursts.emplace_back(300, 200, 34);

    m_game.Tick(INT_MAX);
    // The first tick takes 21474837 from the burst's life of 34, but a spent burst is removed only
    // by the following tick.
    m_game.Tick(INT_MAX);

    for (const CBubble& bubble : m_game.m_bubbles) {
        EXPECT_TRUE(std::isfinite(bubble.m_x));
        EXPECT_TRUE(std::isfinite(bubble.m_y));
        EXPECT_TRUE(std::isfinite(bubble.m_vx));
        EXPECT_TRUE(std::isfinite(bubble.m_vy));
    }
    EXPECT_TRUE(m_game.m_bursts.empty());
}

// A bubble centred beyond the range of int still leaves a burst inside it.
TEST_F(GameLimitsTest, BurstOfAFarBubbleStaysInTheRangeOfInt) {
    // This x is 2^31, one more than INT_MAX, so a plain conversion to int would be undefined; y is
    // exactly INT_MIN. The click is one pixel from the centre.
    Place(2147483648.0f, -2147483648.0f, 0.0f, 0.0f, 10);

    m_game.Click(INT_MAX, INT_MIN);

    ASSERT_EQ(m_game.m_bursts.size(), 1u);
    EXPECT_EQ(m_game.m_bursts.front().m_x, INT_MAX);
    EXPECT_EQ(m_game.m_bursts.front().m_y, INT_MIN);
}

TEST_F(GameLimitsTest, NegativeDamageStillPicksACough) {
    FillPopulation();
    m_game.m_damage = -20;
    // Already above the edge, so it escapes even in a tick of 0 ms and raises the damage from -20
    // to -15.
    Place(300.0f, -100.0f, 0.0f, 0.0f, 10);

    m_game.Tick(0);

    // -15 is a multiple of 3.
    ASSERT_EQ(m_sink.m_played.size(), 1u);
    EXPECT_EQ(m_sink.m_played.front().cue, SoundCue::Cough1);
}

} // namespace
