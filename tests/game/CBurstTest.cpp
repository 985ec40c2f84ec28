#include "tests/game/CGameHarness.h"
#include "tests/support/ReadableName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

TEST(BurstTest, StartsWithItsLifeAsInitialLife) {
    const CBurst burst(300, 200, 17);
    EXPECT_EQ(burst.m_x, 300);
    EXPECT_EQ(burst.m_y, 200);
    EXPECT_EQ(burst.m_life, 17);
    EXPECT_EQ(burst.m_initialLife, 17);
}

struct PushCase {
    const char* name;
    float x;
    float y;
    int life;
    float vx; // after the tick; the bubble starts at vx 1
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class BurstPushTest : public ::testing::TestWithParam<PushCase>, protected CGameHarness {};

// Within twice its life a burst adds 4 * life / dx to a bubble's vx, dx the horizontal
// offset: away from the burst, harder the closer the bubble is to straight above or below.
TEST_P(BurstPushTest, PushesSidewaysByFourLifeOverDx) {
    const PushCase& c = GetParam();
    FillPopulation();
    Place(c.x, c.y, 1.0f, 0.0f, 10);
    m_game.m_bursts.emplace_back(300, 200, c.life);

    m_game.Tick(0);

    EXPECT_EQ(m_game.m_bubbles.back().m_vx, c.vx);
}

float Pushed(int life, double dx) {
    return static_cast<float>(1.0 + 4.0 * life / dx);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BurstPushTest,
    ::testing::Values(PushCase{"ExactlyTwiceTheLifeAway", 320.0f, 200.0f, 10, 1.0f},
                      PushCase{"JustInsideTheReach", 319.5f, 200.0f, 10, Pushed(10, 19.5)},
                      PushCase{"LeftOfTheBurst", 280.5f, 200.0f, 10, Pushed(10, -19.5)},
                      PushCase{"SmallDxBelow", 300.25f, 215.0f, 10, Pushed(10, 0.25)},
                      PushCase{"SmallDxAboveLeft", 299.75f, 185.0f, 10, Pushed(10, -0.25)},
                      PushCase{"FartherToTheSide", 310.0f, 215.0f, 10, Pushed(10, 10.0)},
                      PushCase{"DiagonalJustOutside", 312.0f, 216.0f, 10, 1.0f},
                      PushCase{"StraightBelowNoPush", 300.0f, 210.0f, 10, 1.0f},
                      PushCase{"SpentBurst", 301.0f, 200.0f, 0, 1.0f},
                      PushCase{"OverSpentBurst", 301.0f, 200.0f, -3, 1.0f}),
    ReadableName());

class BurstPushTimingTest : public ::testing::Test, protected CGameHarness {};

// The push sees where step 1 moved the bubble, and is applied once however long the tick.
TEST_F(BurstPushTimingTest, PushesOncePerTickFromTheMovedPosition) {
    FillPopulation();
    Place(305.0f, 300.0f, 0.0f, 100.0f, 10); // rises to 200 in this tick
    Place(250.0f, 200.0f, 0.0f, 0.0f, 10);   // 50 px left, inside a reach of 68
    m_game.m_bursts.emplace_back(300, 200, 34);

    m_game.Tick(1000);

    const auto& bubbles = m_game.m_bubbles;
    EXPECT_EQ(bubbles[bubbles.size() - 2].m_y, 200.0f);
    // Pushed after this tick's friction test: the speed is not damped yet.
    EXPECT_EQ(bubbles[bubbles.size() - 2].m_vx, static_cast<float>(4.0 * 34 / 5.0));
    EXPECT_EQ(bubbles.back().m_vx, static_cast<float>(4.0 * 34 / -50.0));
    EXPECT_EQ(m_game.m_bursts.front().m_life, 34 - 11);
}

// A burst pushes with the life it had before this tick's decay.
TEST_F(BurstPushTimingTest, PushesWithTheLifeBeforeDecay) {
    FillPopulation();
    Place(301.0f, 200.0f, 0.0f, 0.0f, 10);
    m_game.m_bursts.emplace_back(300, 200, 1);

    m_game.Tick(10);

    EXPECT_EQ(m_game.m_bubbles.back().m_vx, 4.0f);
    EXPECT_EQ(m_game.m_bursts.front().m_life, 0);
}

TEST_F(BurstPushTimingTest, BurstsPushInTurn) {
    FillPopulation();
    Place(300.5f, 200.0f, 0.0f, 0.0f, 10);
    m_game.m_bursts.emplace_back(300, 200, 10); // dx 0.5: +80
    m_game.m_bursts.emplace_back(301, 200, 10); // dx -0.5: -80

    m_game.Tick(0);

    EXPECT_EQ(m_game.m_bubbles.back().m_vx, 0.0f);
}

struct DecayCase {
    int elapsedMs;
    int lifeAfter; // from 10
};

void PrintTo(const DecayCase& c, std::ostream* os) {
    *os << "after " << c.elapsedMs << " ms";
}

class BurstDecayTest : public ::testing::TestWithParam<DecayCase>, protected CGameHarness {};

// A live burst loses elapsed / 100 + 1 per tick.
TEST_P(BurstDecayTest, LosesOnePlusElapsedOverOneHundred) {
    m_game.m_bursts.emplace_back(300, 200, 10);

    m_game.Tick(GetParam().elapsedMs);

    ASSERT_EQ(m_game.m_bursts.size(), 1u);
    EXPECT_EQ(m_game.m_bursts.front().m_life, GetParam().lifeAfter);
    EXPECT_EQ(m_game.m_bursts.front().m_initialLife, 10);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, BurstDecayTest,
                         ::testing::Values(DecayCase{0, 9}, DecayCase{10, 9}, DecayCase{99, 9},
                                           DecayCase{100, 8}, DecayCase{250, 7},
                                           DecayCase{1200, -3}),
                         ReadableName());

class BurstLifetimeTest : public ::testing::Test, protected CGameHarness {};

// A burst that reaches 0 stays (and is drawn) for one more tick; the next removes it.
TEST_F(BurstLifetimeTest, LifeTenAtTenMillisecondsIsGoneAfterTheEleventhTick) {
    m_game.m_bursts.emplace_back(300, 200, 10);

    for (int tick = 1; tick <= 10; ++tick) {
        m_game.Tick(10);
        ASSERT_EQ(m_game.m_bursts.size(), 1u) << "tick " << tick;
        EXPECT_EQ(m_game.m_bursts.front().m_life, 10 - tick);
    }
    m_game.Tick(10);

    EXPECT_TRUE(m_game.m_bursts.empty());
}

TEST_F(BurstLifetimeTest, SpentBurstsLeaveAndTheOthersKeepTheirOrder) {
    for (int life : {5, 0, 7, -2, 1}) {
        m_game.m_bursts.emplace_back(life, 0, life);
    }

    m_game.Tick(10);

    std::vector<int> lives;
    std::vector<int> order;
    for (const CBurst& burst : m_game.m_bursts) {
        lives.push_back(burst.m_life);
        order.push_back(burst.m_x);
    }
    EXPECT_EQ(lives, (std::vector<int>{4, 6, 0}));
    EXPECT_EQ(order, (std::vector<int>{5, 7, 1}));
}

} // namespace
