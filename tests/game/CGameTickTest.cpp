/*
 * Drives one game through single ticks and checks speed, position, damage, coughs and the
 * game-over flag. The fixtures take the game, a random source with preset values and a recording
 * sound sink from CGameHarness; a test sets fields by hand, calls Tick with the elapsed
 * milliseconds and reads the fields back. Where FillPopulation runs before Place, the bubble under
 * test is the last one in m_bubbles. Tick(0) moves and damps nothing, yet walls and escapes are
 * still handled, which isolates those rules. Most floats are compared exactly, so expected values
 * must be rounded in the same places as the game's own.
 */
#include "tests/game/CGameHarness.h"
#include "tests/support/ReadableName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Played = CRecordingSoundSink::CPlayed;

// vx damped `times` times, each step in double and stored as float.
float Damped(float vx, int times) {
    for (int i = 0; i < times; ++i) {
        // The cast after each step matters: damping in double throughout and rounding once at the
        // end can differ in the last bit, and the callers compare with EXPECT_EQ.
        vx = static_cast<float>(vx * 0.99);
    }
    return vx;
}

struct FrictionCase {
    int elapsedMs;
    int steps; // once per started 10 ms
};

void PrintTo(const FrictionCase& c, std::ostream* os) {
    *os << "after " << c.elapsedMs << " ms";
}

class FrictionTest : public ::testing::TestWithParam<FrictionCase>, protected CGameHarness {};

// The bubble moves with its speed before friction, then is damped once per started 10 ms.
TEST_P(FrictionTest, MovesThenDampsOncePerStartedTenMilliseconds) {
    const FrictionCase& c = GetParam();
    FillPopulation();
    CBubble& bubble = Place(300.0f, 200.0f, 100.0f, 40.0f, 20);

    m_game.Tick(c.elapsedMs);

    // t is a double, so the products below are formed in double and rounded to float once. A
    // positive m_vy moves the bubble up, hence the minus for y: after 250 ms it is 10 px higher
    // and 25 px further right.
    const double t = c.elapsedMs;
    EXPECT_EQ(bubble.m_vx, Damped(100.0f, c.steps));
    EXPECT_EQ(bubble.m_x, static_cast<float>(300.0 + t * 100.0 * 0.001f));
    EXPECT_EQ(bubble.m_y, static_cast<float>(200.0 - t * 40.0 * 0.001f));
}

INSTANTIATE_TEST_SUITE_P(Elapsed, FrictionTest,
                         ::testing::Values(FrictionCase{0, 0}, FrictionCase{5, 1},
                                           FrictionCase{10, 1}, FrictionCase{11, 2},
                                           FrictionCase{250, 25}),
                         ReadableName());

// Checks the helper itself, since the other tests rely on it: 100 damped 25 times is about 77.78.
// The tolerance leaves room for the 25 roundings to float.
TEST(FrictionDampingTest, TwoHundredFiftyMillisecondsDampByPointNineNineToTheTwentyFifth) {
    EXPECT_NEAR(Damped(100.0f, 25), 100.0 * std::pow(0.99, 25), 1e-4);
}

class FrictionThresholdTest : public ::testing::Test, protected CGameHarness {};

// Friction applies from |vx| = 2 on; the test is made once, before the first step.
TEST_F(FrictionThresholdTest, DampsFromTwoPixelsPerSecondAndTestsOnce) {
    struct Case {
        float vx;
        int elapsedMs;
        float expected;
    };
    // The 250 ms case shows that the threshold is tested once: 2.0 drops to 1.98 after the first
    // step, yet all 25 steps are expected. With 0 ms there is no step, so 5.0 stays as it is
    // although it is above the threshold.
    for (const Case& c : {Case{1.99f, 10, 1.99f}, Case{-1.99f, 10, -1.99f},
                          Case{2.0f, 10, Damped(2.0f, 1)}, Case{-2.0f, 10, Damped(-2.0f, 1)},
                          Case{2.0f, 250, Damped(2.0f, 25)}, Case{5.0f, 0, 5.0f}}) {
        // The cases share one game, so the bubbles of the previous case go first; the placed
        // bubble is then again the last one.
        m_game.m_bubbles.clear();
        FillPopulation();
        Place(300.0f, 200.0f, c.vx, 0.0f, 20);

        m_game.Tick(c.elapsedMs);

        EXPECT_EQ(m_game.m_bubbles.back().m_vx, c.expected)
            << "vx " << c.vx << ", elapsed " << c.elapsedMs;
    }
}

struct EscapeCase {
    int radius;
    int damageBefore;
    int damageAfter;
    SoundCue cough; // by the new damage modulo 3: 0 Cough1, 1 Cough2, 2 Cough3
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << "radius " << c.radius << ", damage " << c.damageBefore;
}

class EscapeTest : public ::testing::TestWithParam<EscapeCase>, protected CGameHarness {};

// An escape adds half the radius to the damage, coughs at x - right / 2 and respawns.
TEST_P(EscapeTest, AddsHalfTheRadiusAndCoughs) {
    const EscapeCase& c = GetParam();
    FillPopulation();
    m_game.m_damage = c.damageBefore;
    m_random.m_values = {24, 0, 0, 0}; // the respawn: radius 34
    // Far enough out for the largest radius used here: 35 escapes below 5 - 35 = -30, and the
    // bubble is at -60 before the tick.
    Place(300.0f, -60.0f, 0.0f, 0.0f, c.radius);

    m_game.Tick(0);

    EXPECT_EQ(m_game.m_damage, c.damageAfter);
    // right 595: the escape is heard at 300 - 297.
    ASSERT_EQ(m_sink.m_played, (std::vector<Played>{{c.cough, 3.0f, 0.0f}}));
    const CBubble& respawned = m_game.m_bubbles.back();
    EXPECT_EQ(respawned.m_radius, 34);
    // The new bubble starts its own radius below 430, so its top edge just touches that line.
    EXPECT_EQ(respawned.m_y, 430.0f + 34.0f);
    EXPECT_EQ(m_random.m_draws, 4u);
}

// Half the radius is an integer division: 11 gives 5, and 35 gives 17, so damage 3 becomes 20 and
// 20 mod 3 = 2 picks Cough3.
INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest,
                         ::testing::Values(EscapeCase{11, 0, 5, SoundCue::Cough3},
                                           EscapeCase{34, 0, 17, SoundCue::Cough3},
                                           EscapeCase{10, 1, 6, SoundCue::Cough1},
                                           EscapeCase{12, 1, 7, SoundCue::Cough2},
                                           EscapeCase{35, 3, 20, SoundCue::Cough3}),
                         ReadableName());

class EscapeOrderTest : public ::testing::Test, protected CGameHarness {};

TEST_F(EscapeOrderTest, EscapesAfterTheMoveAreCountedInArrayOrder) {
    // The placing order gives the indexes 0 to 3 that the checks below use, so no population is
    // filled in before it.
    Place(100.25f, 10.0f, 0.0f, 1000.0f, 11); // moves 10 px up, to about 0: still in
    Place(400.0f, 10.0f, 0.0f, 4000.0f, 34);  // moves 40 px up, to -30 < 5 - 34: gone
    Place(500.0f, -50.0f, 0.0f, 0.0f, 11);    // already gone
    Place(200.0f, -6.0f, 0.0f, 0.0f, 11);     // exactly top - radius: still in

    m_game.Tick(10);

    // 17 (17 mod 3 = 2), then 17 + 5 = 22 (22 mod 3 = 1).
    EXPECT_EQ(m_game.m_damage, 22);
    // Each cough is picked from the running damage, so handling the two escapes in the other order
    // would change both the cues and their positions.
    EXPECT_EQ(m_sink.m_played, (std::vector<Played>{{SoundCue::Cough3, 400.0f - 297.0f, 0.0f},
                                                    {SoundCue::Cough2, 500.0f - 297.0f, 0.0f}}));
    EXPECT_EQ(m_game.m_bubbles[0].m_radius, 11);
    EXPECT_GT(m_game.m_bubbles[0].m_y, -6.0f);
    EXPECT_EQ(m_game.m_bubbles[3].m_y, -6.0f);
}

class WallTest : public ::testing::Test, protected CGameHarness {};

// Beyond a side boundary the horizontal speed changes sign; on it, it does not.
TEST_F(WallTest, ReversesOnlyBeyondTheBoundary) {
    struct Case {
        float x;
        float vx;
    };
    // The boundaries apply to the bubble's edge, so its centre may range from 25 to 575 at radius
    // 20.
    const float right = 595 - 20;
    const float left = 5 + 20;
    // The speed of 1.5 is below the friction threshold, so only a reversal can change it.
    for (const Case& c : {Case{right + 0.5f, -1.5f}, Case{right, 1.5f}, Case{left - 0.5f, -1.5f},
                          Case{left, 1.5f}, Case{300.0f, 1.5f}}) {
        m_game.m_bubbles.clear();
        FillPopulation();
        Place(c.x, 200.0f, 1.5f, 0.0f, 20);

        m_game.Tick(0);

        EXPECT_EQ(m_game.m_bubbles.back().m_vx, c.vx) << "x " << c.x;
        EXPECT_EQ(m_game.m_bubbles.back().m_x, c.x) << "the position is not corrected";
    }
}

TEST_F(WallTest, SlowBubbleBeyondTheBoundaryReversesEveryTick) {
    FillPopulation();
    // At 580 the bubble is 5 px beyond the limit of 575. With 0.5 px per second it moves 0.005 px
    // in a tick, so it stays outside for all four ticks and its sign flips each time.
    Place(595.0f - 20.0f + 5.0f, 200.0f, 0.5f, 30.0f, 20);

    for (float expected : {-0.5f, 0.5f, -0.5f, 0.5f}) {
        m_game.Tick(10);
        EXPECT_EQ(m_game.m_bubbles.back().m_vx, expected);
    }
}

struct GameOverCase {
    int damageBefore;
    int damageAfter;
    bool gameOver;
};

void PrintTo(const GameOverCase& c, std::ostream* os) {
    *os << "damage " << c.damageBefore;
}

class GameOverTest : public ::testing::TestWithParam<GameOverCase>, protected CGameHarness {};

// The game ends once the damage reaches the limit; the damage is not capped.
TEST_P(GameOverTest, EndsAtTheLimitWithoutCappingDamage) {
    const GameOverCase& c = GetParam();
    FillPopulation();
    m_game.m_damage = c.damageBefore;
    // Radius 10 adds 5: 94 becomes 99 and play goes on, 95 becomes exactly 100 and ends it, and 99
    // becomes 104, uncapped.
    Place(300.0f, -60.0f, 0.0f, 0.0f, 10);

    m_game.Tick(10);

    EXPECT_EQ(m_game.m_damage, c.damageAfter);
    EXPECT_EQ(m_game.m_gameOver, c.gameOver);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverTest,
                         ::testing::Values(GameOverCase{94, 99, false}, GameOverCase{95, 100, true},
                                           GameOverCase{99, 104, true}),
                         ReadableName());

class GameOverStateTest : public ::testing::Test, protected CGameHarness {};

TEST_F(GameOverStateTest, StaysOverOnceSet) {
    // The damage is set directly, so the first tick need only find it at the limit. Lowering it
    // afterwards must not bring the game back.
    m_game.m_damage = 100;
    m_game.Tick(10);
    ASSERT_TRUE(m_game.m_gameOver);

    m_game.m_damage = 0;
    m_game.Tick(10);

    EXPECT_TRUE(m_game.m_gameOver);
}

} // namespace
