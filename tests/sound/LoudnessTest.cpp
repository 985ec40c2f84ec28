// The measures that the effects are checked with, on signals whose figures are known:
// BS.1770 reads a full-scale 997 Hz sine in one channel as -3.01 LUFS.

#include "Loudness.h"

#include "CRecording.h"
#include "HighFrequencyEnergy.h"
#include "tests/support/ReadableName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

struct Tone {
    double frequency;
    double amplitude;
    double seconds;
};

// Mono tones one after the other.
CRecording Tones(int rate, const std::vector<Tone>& tones) {
    std::vector<float> samples;
    for (const Tone& tone : tones)
        for (int i = 0; i < std::lround(tone.seconds * rate); ++i)
            samples.push_back(static_cast<float>(
                tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * i / rate)));
    return CRecording::Make(rate, 1, std::move(samples));
}

class LoudnessRateTest : public testing::TestWithParam<int> {};

TEST_P(LoudnessRateTest, AFullScaleSineAt997HzReadsMinus3Lufs) {
    EXPECT_NEAR(IntegratedLoudness(Tones(GetParam(), {{997, 1.0, 2.0}})), -3.01, 0.05);
    EXPECT_NEAR(IntegratedLoudness(Tones(GetParam(), {{997, 0.1, 2.0}})), -23.01, 0.05);
}

TEST_P(LoudnessRateTest, HighFrequenciesWeighAbout4DbMore) {
    const double reference = IntegratedLoudness(Tones(GetParam(), {{997, 0.5, 2.0}}));
    const double high = IntegratedLoudness(Tones(GetParam(), {{10000, 0.5, 2.0}}));
    const double low = IntegratedLoudness(Tones(GetParam(), {{20, 0.5, 2.0}}));
    EXPECT_NEAR(high - reference, 3.3, 0.3);
    EXPECT_LT(low - reference, -10);
}

INSTANTIATE_TEST_SUITE_P(Rates, LoudnessRateTest, testing::Values(44100, 48000), ReadableName());

TEST(LoudnessTest, AQuietStretchBelowTheRelativeGateDoesNotCount) {
    // 20 dB under the loud second: gated away, except the blocks that still overlap it.
    const CRecording r = Tones(44100, {{997, 0.5, 1.0}, {997, 0.05, 3.0}});
    const double loud = IntegratedLoudness(Tones(44100, {{997, 0.5, 1.0}}));
    EXPECT_NEAR(IntegratedLoudness(r), loud, 1.0);
    EXPECT_NEAR(MaxMomentaryLoudness(r), loud, 0.05);
    // Silence is below the absolute gate.
    EXPECT_TRUE(std::isinf(IntegratedLoudness(Tones(44100, {{997, 0.0, 1.0}}))));
}

TEST(LoudnessTest, AnEffectShorterThanABlockCountsAsOneBlockPaddedWithSilence) {
    // 100 ms of tone carry a quarter of a 400 ms block's energy: 6 dB less.
    const double full = IntegratedLoudness(Tones(44100, {{997, 0.5, 1.0}}));
    EXPECT_NEAR(IntegratedLoudness(Tones(44100, {{997, 0.5, 0.1}})), full - 6.02, 0.1);
}

TEST(HighFrequencyEnergyTest, TheShareAboveAFrequencyIsThatOfTheTonesAboveIt) {
    // Energy 1 : 3 at 1 kHz and 10 kHz.
    std::vector<float> samples;
    for (int i = 0; i < 20000; ++i)
        samples.push_back(static_cast<float>(
            std::sin(2 * std::numbers::pi * 1000 * i / 44100) +
            std::sqrt(3.0) * std::sin(2 * std::numbers::pi * 10000 * i / 44100)));
    const CRecording r = CRecording::Make(44100, 1, std::move(samples));
    EXPECT_NEAR(EnergyShareAbove(r, 0, 8000), 0.75, 0.005);
    EXPECT_NEAR(EnergyShareAbove(r, 0, 500), 1.0, 0.005);
    EXPECT_NEAR(EnergyShareAbove(r, 0, 12000), 0.0, 0.005);
}

TEST(CRecordingTest, TheLargestStepCountsTheJumpsFromAndToSilence) {
    EXPECT_FLOAT_EQ(CRecording::Make(44100, 1, {0.0f, 0.1f, 0.15f, 0.1f}).LargestStep(0), 0.1f);
    EXPECT_FLOAT_EQ(CRecording::Make(44100, 1, {0.5f, 0.45f, 0.0f}).LargestStep(0), 0.5f);
    EXPECT_FLOAT_EQ(CRecording::Make(44100, 1, {0.0f, -0.1f, -0.3f}).LargestStep(0), 0.3f);
}

} // namespace
