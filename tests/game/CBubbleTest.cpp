#include "game/CBubble.h"

#include "tests/fakes/CScriptedRandom.h"
#include "tests/fakes/MakeBubble.h"
#include "tests/support/ReadableName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

constexpr PlayRect kRect{5, 5, 595, 430};

struct RespawnCase {
    std::vector<int> draws; // radius, x, y, rise speed
    int speedRange;
    int radius;
    float x;
    float y;
    float vy;
};

void PrintTo(const RespawnCase& c, std::ostream* os) {
    *os << "radius draw " << c.draws[0] << ", speed range " << c.speedRange;
}

class BubbleRespawnTest : public ::testing::TestWithParam<RespawnCase> {};

// Four draws in the order radius, x, y, rise speed, each reduced by its modulus.
TEST_P(BubbleRespawnTest, DrawsRadiusXYAndSpeedInOrder) {
    const RespawnCase& c = GetParam();
    CScriptedRandom random(c.draws);
    CBubble bubble = MakeBubble(1.0f, 2.0f, 7.0f, 8.0f, 99);

    bubble.Respawn(kRect, c.speedRange, random);

    EXPECT_EQ(random.m_draws, 4u);
    EXPECT_EQ(bubble.m_radius, c.radius);
    EXPECT_EQ(bubble.m_x, c.x);
    EXPECT_EQ(bubble.m_y, c.y);
    EXPECT_EQ(bubble.m_vx, 0.0f);
    EXPECT_EQ(bubble.m_vy, c.vy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BubbleRespawnTest,
    ::testing::Values(
        // Lowest of every range: x = left + radius, y = bottom + radius, vy = 40 - radius.
        RespawnCase{{0, 0, 0, 0}, 105, 10, 15.0f, 440.0f, 30.0f},
        // Highest: x = right - radius - 1 (modulus 595 - 5 - 68 = 522), y = bottom + r + 19.
        RespawnCase{{24, 521, 19, 104}, 105, 34, 560.0f, 483.0f, 110.0f},
        // Each draw wraps at its modulus.
        RespawnCase{{25, 570, 20, 105}, 105, 10, 15.0f, 440.0f, 30.0f},
        RespawnCase{{3, 1000, 7, 50}, 105, 13, 5.0f + 1000 % 564 + 13, 450.0f, 77.0f},
        // The speed range is the modulus of the rise speed.
        RespawnCase{{0, 0, 0, 119}, 120, 10, 15.0f, 440.0f, 149.0f}),
    ReadableName());

// The move scales by the float 0.001f, the sums are taken in double and stored as float.
TEST(BubbleMoveTest, MovesBySpeedTimesElapsedWithSinglePrecisionFactor) {
    CBubble bubble = MakeBubble(300.0f, 1100.0f, 1.5f, 1000.0f, 20);

    bubble.Move(1000);

    const double factor = 0.001f;
    const float expectedY = static_cast<float>(1100.0 - 1000.0 * 1000.0 * factor);
    EXPECT_EQ(bubble.m_y, expectedY);
    // This case tells the float factor from an exact 1/1000, which would give 100.
    EXPECT_NE(expectedY, 100.0f);
    EXPECT_EQ(bubble.m_x, static_cast<float>(300.0 + 1000.0 * 1.5 * factor));
    EXPECT_EQ(bubble.m_vx, 1.5f);
    EXPECT_EQ(bubble.m_vy, 1000.0f);
}

TEST(BubbleMoveTest, ZeroElapsedMovesNothing) {
    CBubble bubble = MakeBubble(300.25f, 200.5f, -80.0f, 144.0f, 20);

    bubble.Move(0);

    EXPECT_EQ(bubble.m_x, 300.25f);
    EXPECT_EQ(bubble.m_y, 200.5f);
}

// Escaped means the whole bubble is above the top edge: y < top - radius.
TEST(BubbleEscapeTest, EscapesOnlyStrictlyAboveTopMinusRadius) {
    struct Case {
        float y;
        bool escaped;
    };
    const float edge = 5.0f - 11.0f;
    for (const Case& c :
         {Case{edge, false}, Case{std::nextafter(edge, -1000.0f), true},
          Case{std::nextafter(edge, 1000.0f), false}, Case{-100.0f, true}, Case{200.0f, false}}) {
        EXPECT_EQ(MakeBubble(300.0f, c.y, 0.0f, 0.0f, 11).HasEscaped(5), c.escaped) << "y " << c.y;
    }
}

// Inside means strictly closer to the centre than the radius; the rim itself is outside.
TEST(BubbleHitTest, RimIsOutsideAndJustInsideIsInside) {
    struct Case {
        float bubbleX;
        int x;
        int y;
        bool hit;
    };
    for (const Case& c : {
             Case{100.0f, 100, 100, true},  // centre
             Case{100.0f, 120, 100, false}, // distance 20, on the rim
             Case{100.0f, 100, 80, false},  // on the rim, above
             Case{100.0f, 112, 116, false}, // on the rim, 12-16-20
             Case{100.5f, 120, 100, true},  // 19.5
             Case{100.5f, 81, 100, true},   // 19.5 on the other side
             Case{99.5f, 120, 100, false},  // 20.5
             Case{100.0f, 111, 116, true},  // sqrt(377) = 19.4
         }) {
        EXPECT_EQ(MakeBubble(c.bubbleX, 100.0f, 0.0f, 0.0f, 20).HitTest(c.x, c.y), c.hit)
            << "bubble x " << c.bubbleX << ", point " << c.x << "," << c.y;
    }
}

} // namespace
