// Plays many games headless through the game model with a seeded generator, random clicks
// and random elapsed times, and checks the game's invariants after every click and tick.
//
//   zorvik_soak [--games N] [--seed S]
//
// Exits 0 when every game ended and no invariant broke, 1 otherwise.

#include "game/CGame.h"
#include "game/CGameRules.h"
#include "game/CRandomSource.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/fakes/CSilentSoundSink.h"
#include "tests/fakes/WindowPlayRect.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>

namespace {

// After this many ticks a game gets no more clicks, so escapes end it.
constexpr long long kClickingTicks = 20000;
// A game still running after this many ticks counts as hung.
constexpr long long kMaxTicks = 2000000;

// Sums over all games of a run; CGameSoak adds to them through a reference and main prints them at
// the end.
struct Totals {
    long long games = 0;
    long long ticks = 0;
    long long clicks = 0;
    long long pops = 0;
    long long chains = 0;
    long long longGaps = 0;
    long long violations = 0;
};

// Plays games one after another. Each step may click, notes the state, ticks the game and compares
// the two; a broken rule is counted and play goes on, so one run can report several.
class CGameSoak {
public:
    // Clicks and elapsed times come from a generator of their own, so they use up none of the
    // game's random numbers. Both generators run on from game to game: to repeat game 50, start
    // again with the same seed and play the 49 before it.
    CGameSoak(unsigned seed, Totals& totals)
        : m_random(seed), m_driver(seed ^ 0x9e3779b9u), m_totals(totals) {}

    void PlayOneGame() {
        CGame game(&kWindowPlayRect, new CGameRules, m_random);
        CSilentSoundSink sink;
        game.m_sound = &sink;
        std::set<const CBurst*> spentAfterLastTick;
        long long ticks = 0;
        while (!game.m_gameOver) {
            if (ticks < kClickingTicks) {
                ClickSomeTimes(game);
            }
            // Noted after the click and before the tick, so that CheckTick judges the tick's
            // changes alone.
            const int level = game.m_level;
            const int score = game.m_score;
            const std::size_t population = game.m_bubbles.size();
            game.Tick(NextElapsed());
            ++ticks;
            CheckTick(game, level, score, population, spentAfterLastTick);
            if (ticks > kMaxTicks) {
                Fail("a game did not end");
                break;
            }
        }
        // Looked at once, after the game, so it adds at most one violation per game however many
        // sounds were affected.
        if (sink.m_nonFinite > 0) {
            Fail("a sound was played at a non-finite place");
        }
        m_totals.ticks += ticks;
        ++m_totals.games;
    }

private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_driver);
    }

    // Mostly 0 to 250 ms; now and then a long gap, as when the system was busy.
    int NextElapsed() {
        // One draw in 500 gives a gap of 1 second to 10 minutes.
        if (Uniform(0, 499) == 0) {
            ++m_totals.longGaps;
            return Uniform(1000, 600000);
        }
        return Uniform(0, 250);
    }

    // Aims some clicks at bubbles (so pops and chains happen) and some anywhere in the area.
    void ClickSomeTimes(CGame& game) {
        // Three calls in four return here, so a game gets about one click every four ticks.
        if (Uniform(0, 3) != 0) {
            return;
        }
        // The distribution includes both its ends, hence the - 1 to stay inside the right and
        // bottom edges.
        int x = Uniform(kWindowPlayRect.left, kWindowPlayRect.right - 1);
        int y = Uniform(kWindowPlayRect.top, kWindowPlayRect.bottom - 1);
        if (!game.m_bubbles.empty() && Uniform(0, 1) == 0) {
            const CBubble& target = game.m_bubbles[Uniform(0, int(game.m_bubbles.size()) - 1)];
            x = static_cast<int>(target.m_x);
            y = static_cast<int>(target.m_y);
        }
        const int score = game.m_score;
        const std::size_t bursts = game.m_bursts.size();
        game.Click(x, y);
        ++m_totals.clicks;
        // Counts the bursts that the click added. The subtraction is unsigned, so it relies on
        // Click not removing bursts.
        const std::size_t popped = game.m_bursts.size() - bursts;
        m_totals.pops += static_cast<long long>(popped);
        // The comparison adds 0 or 1: a click that makes three bursts counts as three pops and one
        // chain.
        m_totals.chains += popped >= 2;
        if (game.m_damage < 0) {
            Fail("damage fell below 0 after a click");
        }
        if (game.m_score < score) {
            Fail("the score fell on a click");
        }
    }

    void CheckTick(const CGame& game, int level, int score, std::size_t population,
                   std::set<const CBurst*>& spentAfterLastTick) {
        for (const CBubble& bubble : game.m_bubbles) {
            if (!std::isfinite(bubble.m_x) || !std::isfinite(bubble.m_y) ||
                !std::isfinite(bubble.m_vx) || !std::isfinite(bubble.m_vy)) {
                Fail("a bubble's position or speed is not finite");
                // One report per tick is enough, however many bubbles are affected.
                break;
            }
        }
        // Uses the level after the tick, so a tick that raises it from 1 to 2 must also bring the
        // bubbles from 4 to 5.
        if (game.m_bubbles.size() != static_cast<std::size_t>(game.m_level) + 3) {
            Fail("the population is not level + 3");
        }
        if (game.m_bubbles.size() < population) {
            Fail("the population shrank");
        }
        if (game.m_damage < 0) {
            Fail("damage is negative");
        }
        if (game.m_score < score) {
            Fail("the score fell in a tick");
        }
        if (game.m_level != level && game.m_level != level + 1) {
            Fail("the level changed by more than one");
        }
        // A burst may be seen without life after one tick but must be gone after the next. Bursts
        // are recognised by address; the old addresses are compared and never followed.
        std::set<const CBurst*> spent;
        for (const CBurst& burst : game.m_bursts) {
            if (burst.m_life <= 0) {
                if (spentAfterLastTick.count(&burst) != 0) {
                    Fail("a spent burst was kept for more than one tick");
                }
                spent.insert(&burst);
            }
        }
        // Hands this tick's spent bursts to the next call; the older set is dropped.
        spentAfterLastTick.swap(spent);
    }

    // Prints the first 20 violations and counts them all, so the exit code still tells of later
    // ones. The game count rises at the end of PlayOneGame, so + 1 gives the current game's
    // number, starting from 1.
    void Fail(const char* what) {
        if (m_totals.violations < 20) {
            std::fprintf(stderr, "game %lld: %s\n", m_totals.games + 1, what);
        }
        ++m_totals.violations;
    }

    CSeededRandom m_random;
    std::mt19937 m_driver;
    Totals& m_totals;
};

// Takes the first match and reads the argument after it as a decimal number. A name with nothing
// after it gives the fallback, a value without digits gives 0, and unknown arguments are ignored.
long long ArgValue(int argc, char** argv, const char* name, long long fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::strtoll(argv[i + 1], nullptr, 10);
        }
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    const long long games = ArgValue(argc, argv, "--games", 10000);
    const unsigned seed = static_cast<unsigned>(ArgValue(argc, argv, "--seed", 1));
    Totals totals;
    CGameSoak soak(seed, totals);
    for (long long i = 0; i < games; ++i) {
        soak.PlayOneGame();
    }
    std::printf(
        "soak: %lld games, %lld ticks, %lld clicks, %lld pops, %lld chains, %lld long gaps, "
        "%lld violations\n",
        totals.games, totals.ticks, totals.clicks, totals.pops, totals.chains, totals.longGaps,
        totals.violations);
    return totals.violations == 0 ? 0 : 1;
}
