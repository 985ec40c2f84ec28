/*
 * Checks a new game before and after its first tick. Construction only sets starting values and
 * draws no random number; the first tick then creates the bubbles, and a shared helper tests each
 * against the ranges its draws allow. Scripted, seeded and default generators are used in turn,
 * for counting draws, for many repeatable layouts and for the game's own setup.
 */
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "tests/fakes/CRecordingSoundSink.h"
#include "tests/fakes/CScriptedRandom.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/support/ReadableName.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr PlayRect kRect{5, 5, 595, 430};

// Every range a freshly placed bubble of a level-1 game (speed range 105) must lie in.
void ExpectNewLevelOneBubble(const CBubble& bubble) {
    // The other limits depend on the radius. For r = 10, x runs from 15 to 584, y from 440 to 459
    // and the rise speed from 30 to 134, since a draw modulo 105 reaches at most 104.
    const int r = bubble.m_radius;
    EXPECT_GE(r, 10);
    EXPECT_LE(r, 34);
    EXPECT_EQ(bubble.m_vx, 0.0f);
    EXPECT_GE(bubble.m_x, kRect.left + r);
    EXPECT_LE(bubble.m_x, kRect.right - r - 1);
    EXPECT_GE(bubble.m_y, kRect.bottom + r);
    EXPECT_LE(bubble.m_y, kRect.bottom + r + 19);
    EXPECT_GE(bubble.m_vy, 40 - r);
    EXPECT_LE(bubble.m_vy, 144 - r);
    // Not moved in the tick that placed it: the place is still a whole number.
    EXPECT_EQ(bubble.m_x, std::trunc(bubble.m_x));
    EXPECT_EQ(bubble.m_y, std::trunc(bubble.m_y));
}

TEST(GameConstructionTest, StartsEmptyAtTheStartLevel) {
    CScriptedRandom random;
    const CGame game(&kRect, new CGameRules, random);

    EXPECT_EQ(game.m_sound, nullptr);
    EXPECT_FALSE(game.m_gameOver);
    EXPECT_TRUE(game.m_bubbles.empty());
    EXPECT_TRUE(game.m_bursts.empty());
    EXPECT_EQ(game.m_level, 1);
    EXPECT_EQ(game.m_score, 0);
    EXPECT_EQ(game.m_damage, 0);
    EXPECT_EQ(game.m_levelPops, 0);
    EXPECT_EQ(game.m_playRect.left, 5);
    EXPECT_EQ(game.m_playRect.top, 5);
    EXPECT_EQ(game.m_playRect.right, 595);
    EXPECT_EQ(game.m_playRect.bottom, 430);
    EXPECT_EQ(random.m_draws, 0u);
}

class FirstTickTest : public ::testing::TestWithParam<int> {};

// The first tick, whatever its length, only creates level + 3 bubbles below the field.
TEST_P(FirstTickTest, CreatesFourUnmovedBubblesBelowTheField) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        CSeededRandom random(seed);
        CRecordingSoundSink sink;
        CGame game(&kRect, new CGameRules, random);
        game.m_sound = &sink;

        game.Tick(GetParam());

        ASSERT_EQ(game.m_bubbles.size(), 4u);
        for (const CBubble& bubble : game.m_bubbles) {
            ExpectNewLevelOneBubble(bubble);
        }
        EXPECT_TRUE(sink.m_played.empty());
        EXPECT_EQ(game.m_level, 1);
        EXPECT_EQ(game.m_damage, 0);
        EXPECT_FALSE(game.m_gameOver);
        // The helper's expectations do not end the test, so this stops at the first bad seed and
        // names it.
        if (HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Elapsed, FirstTickTest, ::testing::Values(0, 10, 250), ReadableName());

TEST(GameConstructionTest, FirstTickDrawsFourNumbersPerBubble) {
    CScriptedRandom random;
    CGame game(&kRect, new CGameRules, random);
    CRecordingSoundSink sink;
    game.m_sound = &sink;

    game.Tick(10);

    // Four bubbles take radius, x, y and speed each. The script is empty, so every draw yields 0
    // but is still counted.
    EXPECT_EQ(random.m_draws, 16u);
}

// The two-argument game owns a C library generator; it plays like any other.
TEST(GameConstructionTest, DefaultGeneratorPlacesBubblesInRange) {
    CRecordingSoundSink sink;
    CGame game(&kRect, new CGameRules);
    game.m_sound = &sink;

    game.Tick(10);

    // These draws are not scripted, so only the count and the ranges can be checked.
    ASSERT_EQ(game.m_bubbles.size(), 4u);
    for (const CBubble& bubble : game.m_bubbles) {
        ExpectNewLevelOneBubble(bubble);
    }
}

} // namespace
