// The cost of CSoundPlayer::Play on a Ready player, with OpenAL Soft's wave writer as the
// device. Run through the target run_zorvik_bench_sound, or by hand:
//   ALSOFT_CONF=<build>/bench/sound_bench.alsoft.conf <build>/bench/zorvik_bench_sound

#include "sound/CSoundPlayer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// Every call in the loop finds all sources busy, so it also stops the oldest: the dearest case.
void BM_SoundPlayWhileEightSound(benchmark::State& state) {
    if (!std::getenv("ALSOFT_CONF")) {
        state.SkipWithError("ALSOFT_CONF is not set; run the target run_zorvik_bench_sound");
        return;
    }
    // The player loads "audio/" from the current directory, as the game does from its stage.
    std::filesystem::current_path(ZORVIK_STAGE_DIR);
    CSoundPlayer player(1);
    if (!player.Init(nullptr)) {
        state.SkipWithError("no audio device");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        player.Play(SoundCue::Pop, static_cast<float>(i % 240 - 120), static_cast<float>(i % 25));
        ++i;
    }
}
BENCHMARK(BM_SoundPlayWhileEightSound);

} // namespace

BENCHMARK_MAIN();
