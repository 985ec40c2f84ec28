/*
 * Checks what one click does: which bubbles pop, and how score, damage, level pops, bursts and
 * sounds follow. The tests place bubbles by hand, click once and read the game's public members.
 * Apart from the level test no tick runs, so nothing moves or decays in between. A popped bubble
 * keeps its array slot and only gets new values, so indexes still hold after the click.
 */
#include "tests/game/CGameHarness.h"
#include "tests/support/ReadableName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using Played = CRecordingSoundSink::CPlayed;

class GameClickTest : public ::testing::Test, protected CGameHarness {};

TEST_F(GameClickTest, ClickBeforeTheFirstTickFindsNothing) {
    // No tick has created bubbles yet, so there is nothing to hit, and the click must not draw
    // numbers to place any.
    m_game.Click(300, 200);

    EXPECT_EQ(m_game.m_score, 0);
    EXPECT_TRUE(m_game.m_bursts.empty());
    EXPECT_TRUE(m_sink.m_played.empty());
    EXPECT_EQ(m_random.m_draws, 0u);
}

TEST_F(GameClickTest, MissChangesNothingAndPlaysNothing) {
    // The click lands exactly 20 pixels from this centre; a hit needs a distance below the radius.
    Place(300.0f, 200.0f, 3.0f, 50.0f, 20);
    m_game.m_bursts.emplace_back(100, 100, 10);
    m_game.m_damage = 7;

    m_game.Click(320, 200); // on the rim

    EXPECT_EQ(m_game.m_score, 0);
    EXPECT_EQ(m_game.m_damage, 7);
    EXPECT_EQ(m_game.m_levelPops, 0);
    EXPECT_EQ(m_game.m_bursts.size(), 1u);
    EXPECT_EQ(m_game.m_bubbles.front().m_x, 300.0f);
    EXPECT_TRUE(m_sink.m_played.empty());
}

struct SinglePopCase {
    int radius;
    int score;
    float z;
};

void PrintTo(const SinglePopCase& c, std::ostream* os) {
    *os << "radius " << c.radius;
}

class SinglePopTest : public ::testing::TestWithParam<SinglePopCase>, protected CGameHarness {};

// One pop scores 40 - r, leaves a burst of life r at the truncated centre, plays the pop at
// x - (right - left) / 2 with z = r - 10, and places the bubble anew below the field.
TEST_P(SinglePopTest, ScoresFortyMinusRadiusAndPlaysThePop) {
    const SinglePopCase& c = GetParam();
    Place(300.75f, 200.5f, 3.0f, 50.0f, c.radius);
    // Radius, x, y and speed of the new bubble: 24 % 25 + 10 gives radius 34. In the cases of
    // radius 10 and 20 this shows that score, burst and sound use the old radius, not the one
    // drawn by the click.
    m_random.m_values = {24, 0, 0, 0};

    m_game.Click(300, 200);

    EXPECT_EQ(m_game.m_score, c.score);
    EXPECT_EQ(m_game.m_levelPops, 1);
    ASSERT_EQ(m_game.m_bursts.size(), 1u);
    const CBurst& burst = m_game.m_bursts.front();
    EXPECT_EQ(burst.m_x, 300);
    EXPECT_EQ(burst.m_y, 200);
    EXPECT_EQ(burst.m_life, c.radius);
    EXPECT_EQ(burst.m_initialLife, c.radius);
    EXPECT_EQ(m_sink.m_played,
              (std::vector<Played>{{SoundCue::Pop, static_cast<float>(300.75 - 295), c.z}}));
    const CBubble& respawned = m_game.m_bubbles.front();
    EXPECT_EQ(respawned.m_radius, 34);
    EXPECT_EQ(respawned.m_y, 430.0f + 34.0f);
    EXPECT_EQ(respawned.m_vx, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Radii, SinglePopTest,
                         ::testing::Values(SinglePopCase{10, 30, 0.0f},
                                           SinglePopCase{20, 20, 10.0f},
                                           SinglePopCase{34, 6, 24.0f}),
                         ReadableName());

TEST_F(GameClickTest, BurstCentreTruncatesTowardZero) {
    Place(-10.75f, -3.5f, 0.0f, 0.0f, 10);

    // Rounding down would give -11 and -4. The point is under a pixel from the centre, and lying
    // outside the play area does not prevent the hit.
    m_game.Click(-10, -3);

    ASSERT_EQ(m_game.m_bursts.size(), 1u);
    EXPECT_EQ(m_game.m_bursts.front().m_x, -10);
    EXPECT_EQ(m_game.m_bursts.front().m_y, -3);
}

struct ChainCase {
    const char* name;
    std::vector<int> radii; // overlapping at the click, in array order
    int damageBefore;
    int score;
    int damageAfter;
    Played sound; // x of the last bubble popped, see below
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class ChainTest : public ::testing::TestWithParam<ChainCase>, protected CGameHarness {};

// n pops in one click add 2^n + 50 and heal 2^n, not below 0; the click plays one sound:
// the bing (z 0) when there was damage to heal, otherwise the pop of the last bubble.
TEST_P(ChainTest, AddsTheBonusHealsAndPlaysOneSound) {
    const ChainCase& c = GetParam();
    for (std::size_t i = 0; i < c.radii.size(); ++i) {
        // Quarter-pixel steps are exact in float and keep every centre well within reach of the
        // click, yet give each bubble its own x, so the sound shows which one popped last.
        Place(300.0f + 0.25f * i, 200.0f, 0.0f, 0.0f, c.radii[i]);
    }
    m_game.m_damage = c.damageBefore;

    m_game.Click(300, 200);

    EXPECT_EQ(m_game.m_score, c.score);
    EXPECT_EQ(m_game.m_damage, c.damageAfter);
    EXPECT_EQ(m_game.m_levelPops, static_cast<int>(c.radii.size()));
    EXPECT_EQ(m_game.m_bursts.size(), c.radii.size());
    EXPECT_EQ(m_sink.m_played, std::vector<Played>{c.sound});
}

// The last of n bubbles lies at 300 + 0.25 (n - 1) and is heard 295 to the left of that.
constexpr float LastX(int n) {
    return 5.0f + 0.25f * (n - 1);
}

// Bonus and healing start at two pops; a single one earns only its 40 - r. Radii 10, 20 and 30
// score 30 + 20 + 10 plus 8 + 50, and damage 10 falls by 8 to 2. Damage 3 stops at 0 instead of
// falling by 4, and still brings the bing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainTest,
    ::testing::Values(
        ChainCase{"TwoWithoutDamage", {20, 30}, 0, 20 + 10 + 54, 0, {SoundCue::Pop, LastX(2), 20}},
        ChainCase{"LaterBubbleGivesZ", {30, 20}, 0, 84, 0, {SoundCue::Pop, LastX(2), 10}},
        ChainCase{"HealsThreeToZero", {20, 30}, 3, 84, 0, {SoundCue::Bing, LastX(2), 0}},
        ChainCase{"HealsFifty", {20, 30}, 50, 84, 46, {SoundCue::Bing, LastX(2), 0}},
        ChainCase{
            "ThreeBubbles", {10, 20, 30}, 10, 30 + 20 + 10 + 58, 2, {SoundCue::Bing, LastX(3), 0}},
        ChainCase{"Four", {10, 10, 10, 10}, 100, 4 * 30 + 66, 84, {SoundCue::Bing, LastX(4), 0}},
        ChainCase{
            "Five", {10, 10, 10, 10, 10}, 100, 5 * 30 + 82, 68, {SoundCue::Bing, LastX(5), 0}},
        ChainCase{"Six",
                  {10, 10, 10, 10, 10, 34},
                  100,
                  5 * 30 + 6 + 114,
                  36,
                  {SoundCue::Bing, LastX(6), 0}},
        ChainCase{"SixWithoutDamage",
                  {10, 10, 10, 10, 10, 34},
                  0,
                  5 * 30 + 6 + 114,
                  0,
                  {SoundCue::Pop, LastX(6), 24}}),
    ReadableName());

TEST_F(GameClickTest, OnlyBubblesUnderThePointPop) {
    Place(300.0f, 200.0f, 0.0f, 0.0f, 20);
    Place(330.0f, 200.0f, 0.0f, 0.0f, 20); // 30 away
    Place(310.0f, 200.0f, 0.0f, 0.0f, 15); // 10 away

    m_game.Click(300, 200);

    // The two hits score 40 - 20 and 40 - 15, with a bonus of 2^2 + 50.
    EXPECT_EQ(m_game.m_score, 20 + 25 + 54);
    EXPECT_EQ(m_game.m_bubbles[1].m_x, 330.0f);
    EXPECT_EQ(m_sink.m_played, (std::vector<Played>{{SoundCue::Pop, 15.0f, 5.0f}}));
}

TEST_F(GameClickTest, BurstsFollowLiveOnesInArrayOrder) {
    m_game.m_bursts.emplace_back(50, 60, 3);
    Place(300.0f, 200.0f, 0.0f, 0.0f, 22);
    Place(100.0f, 100.0f, 0.0f, 0.0f, 10);
    Place(305.0f, 205.0f, 0.0f, 0.0f, 11);

    // The first bubble is about 2.8 pixels away and the third about 4.2, so both pop; the second
    // is far off.
    m_game.Click(302, 202);

    std::vector<int> lives;
    for (const CBurst& burst : m_game.m_bursts) {
        lives.push_back(burst.m_life);
    }
    EXPECT_EQ(lives, (std::vector<int>{3, 22, 11}));
    EXPECT_EQ(m_game.m_bursts.back().m_x, 305);
}

// The pop is heard against half the width, (right - left) / 2; an escape against right / 2.
TEST(PopSoundTest, XIsTakenAgainstHalfTheWidth) {
    struct Case {
        PlayRect rect;
        float x;
        float expected;
    };
    // The halving is in whole numbers: a width of 595 gives 297, so 300 is heard at 3, and 591
    // gives 295, so 300.5 is heard at 5.5. In the first case right / 2 would give 3 instead of 5.
    for (const Case& c :
         {Case{{5, 5, 595, 430}, 300.0f, 5.0f}, Case{{0, 5, 595, 430}, 300.0f, 3.0f},
          Case{{5, 5, 596, 430}, 300.5f, 5.5f}, Case{{20, 5, 420, 430}, 100.0f, -100.0f}}) {
        CScriptedRandom random;
        CRecordingSoundSink sink;
        CGame game(&c.rect, new CGameRules, random);
        game.m_sound = &sink;
        CBubble bubble;
        bubble.m_x = c.x;
        bubble.m_y = 200.0f;
        bubble.m_vx = 0.0f;
        bubble.m_vy = 0.0f;
        bubble.m_radius = 10;
        game.m_bubbles.push_back(bubble);

        game.Click(static_cast<int>(c.x), 200);

        EXPECT_EQ(sink.m_played, (std::vector<Played>{{SoundCue::Pop, c.expected, 0.0f}}))
            << "left " << c.rect.left << ", right " << c.rect.right;
    }
}

// Pops count toward the level at once, but the level rises only at the next tick.
TEST_F(GameClickTest, EleventhPopRaisesTheLevelOnlyAtTheNextTick) {
    FillPopulation();
    // Ten pops equal 10 times level 1, which is not yet enough; the click adds the eleventh.
    m_game.m_levelPops = 10;
    Place(300.0f, 200.0f, 0.0f, 0.0f, 10);

    m_game.Click(300, 200);

    EXPECT_EQ(m_game.m_levelPops, 11);
    EXPECT_EQ(m_game.m_level, 1);
    EXPECT_EQ(m_sink.m_played.size(), 1u);

    m_game.Tick(10);

    EXPECT_EQ(m_game.m_level, 2);
    EXPECT_EQ(m_sink.m_played.back(), (Played{SoundCue::LevelUp, 0.0f, 0.0f}));
}

} // namespace
