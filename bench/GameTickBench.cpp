#include "game/CGame.h"
#include "game/CGameRules.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/fakes/CSilentSoundSink.h"

#include <benchmark/benchmark.h>
#include <list>
#include <vector>

namespace {

// The play area of the game window at 96 dots per inch.
constexpr PlayRect kRect{5, 5, 348, 420};

// Ticks run from one restored state: 100 ms of play, short enough that no burst of the
// starting lives (10 to 34) is removed, so the population stays the same throughout.
constexpr int kTicksPerState = 10;
constexpr int kTickMs = 10;

// A game in full swing: bubbles spread over the field with some sideways speed, bursts of
// every age; the level is the one whose population target is exactly this many bubbles.
void Populate(CGame& game, int bubbles, int bursts, CSeededRandom& random) {
    const int height = kRect.bottom - kRect.top;
    const int width = kRect.right - kRect.left;
    game.m_level = bubbles - game.m_rules->m_extraBubbles;
    const int speedRange =
        game.m_rules->m_speedRange + game.m_rules->m_speedRangePerLevel * game.m_level;
    for (int i = 0; i < bubbles; ++i) {
        CBubble bubble;
        bubble.Respawn(kRect, speedRange, random);
        bubble.m_y = static_cast<float>(kRect.top + random.Next() % height);
        bubble.m_vx = static_cast<float>(random.Next() % 81 - 40);
        game.m_bubbles.push_back(bubble);
    }
    for (int i = 0; i < bursts; ++i) {
        game.m_bursts.emplace_back(kRect.left + random.Next() % width,
                                   kRect.top + random.Next() % height, random.Next() % 25 + 10);
    }
}

// Puts `game` back to `start` without allocating: same bubble count, same burst list.
void Restore(CGame& game, const CGame& start) {
    game.m_bubbles = start.m_bubbles;
    auto from = start.m_bursts.begin();
    for (CBurst& burst : game.m_bursts) {
        burst = *from++;
    }
    game.m_level = start.m_level;
    game.m_damage = 0;
    game.m_gameOver = false;
}

void BM_GameTick(benchmark::State& state) {
    const int bubbles = static_cast<int>(state.range(0));
    const int bursts = static_cast<int>(state.range(1));
    CSilentSoundSink sink;
    CSeededRandom startRandom(20240601);
    CSeededRandom random(7);
    CGame start(&kRect, new CGameRules, startRandom);
    Populate(start, bubbles, bursts, startRandom);
    CGame game(&kRect, new CGameRules, random);
    game.m_sound = &sink;
    game.m_bubbles = start.m_bubbles;
    game.m_bursts = start.m_bursts;

    for (auto _ : state) {
        Restore(game, start);
        for (int i = 0; i < kTicksPerState; ++i) {
            game.Tick(kTickMs);
        }
        benchmark::DoNotOptimize(game.m_bubbles.data());
        benchmark::ClobberMemory();
    }
    if (game.m_bubbles.size() != start.m_bubbles.size() ||
        game.m_bursts.size() != start.m_bursts.size()) {
        state.SkipWithError("the population changed during a run");
    }
    state.counters["per_tick"] =
        benchmark::Counter(kTicksPerState, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// What Restore alone costs, to set against the ticks measured with it.
void BM_GameRestore(benchmark::State& state) {
    const int bubbles = static_cast<int>(state.range(0));
    const int bursts = static_cast<int>(state.range(1));
    CSeededRandom startRandom(20240601);
    CGame start(&kRect, new CGameRules, startRandom);
    Populate(start, bubbles, bursts, startRandom);
    CGame game(&kRect, new CGameRules, startRandom);
    game.m_bubbles = start.m_bubbles;
    game.m_bursts = start.m_bursts;

    for (auto _ : state) {
        Restore(game, start);
        benchmark::DoNotOptimize(game.m_bubbles.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

// Level 1 (4 bubbles, a few bursts), a crowded field, and ten times that.
BENCHMARK(BM_GameTick)->Args({4, 3})->Args({100, 20})->Args({1000, 100});
BENCHMARK(BM_GameRestore)->Args({4, 3})->Args({100, 20})->Args({1000, 100});
