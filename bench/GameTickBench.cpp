#include "game/CGame.h"
#include "game/CGameRules.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/fakes/CSilentSoundSink.h"
#include "tests/fakes/PopulateGame.h"
#include "tests/fakes/WindowPlayRect.h"

#include <benchmark/benchmark.h>
#include <list>
#include <vector>

namespace {

// Ticks run from one restored state: 100 ms of play, short enough that no burst of the
// starting lives (10 to 34) is removed, so the population stays the same throughout.
constexpr int kTicksPerState = 10;
constexpr int kTickMs = 10;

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
    CGame start(&kWindowPlayRect, new CGameRules, startRandom);
    PopulateGame(start, bubbles, bursts, startRandom);
    CGame game(&kWindowPlayRect, new CGameRules, random);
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
    CGame start(&kWindowPlayRect, new CGameRules, startRandom);
    PopulateGame(start, bubbles, bursts, startRandom);
    CGame game(&kWindowPlayRect, new CGameRules, startRandom);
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
