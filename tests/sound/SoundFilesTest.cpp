// The six effects the generator writes into the stage's "audio/".

#include "CEffectsDir.h"
#include "CRecording.h"
#include "HighFrequencyEnergy.h"
#include "Loudness.h"
#include "tests/support/ReadableName.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

// -20 and -3 dBFS.
constexpr double kQuietestPeak = 0.1;
constexpr double kLoudestPeak = 0.708;

const char* const kEffects[] = {"pop.wav",    "levelup.wav", "cough1.wav",
                                "cough2.wav", "cough3.wav",  "bing.wav"};

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The loudest 10 ms of a mono effect and where they start, in seconds.
std::pair<double, double> LoudestWindow(const CRecording& r) {
    const std::int64_t width = r.FramesIn(0.01);
    double loudest = 0;
    double at = 0;
    for (std::int64_t f = 0; f + width <= r.Frames(); f += width / 2) {
        const double energy = r.Energy(0, f, f + width);
        if (energy > loudest) {
            loudest = energy;
            at = static_cast<double>(f) / r.Rate();
        }
    }
    return {loudest, at};
}

class SoundEffectFileTest : public testing::TestWithParam<const char*> {};

TEST_P(SoundEffectFileTest, IsAShortSixteenBitMonoWaveThatEndsInSilence) {
    const std::filesystem::path file = CEffectsDir::AudioSource() / GetParam();
    SF_INFO info{};
    SNDFILE* pFile = sf_open(file.string().c_str(), SFM_READ, &info);
    ASSERT_NE(pFile, nullptr) << file;
    sf_close(pFile);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.channels, 1);
    EXPECT_TRUE(info.samplerate == 44100 || info.samplerate == 22050) << info.samplerate;

    const CRecording r = CRecording::Read(file);
    EXPECT_GT(r.Seconds(), 0.05);
    EXPECT_LT(r.Seconds(), 1.0);
    // Heard, and with room for others: effects that start together still fit under full scale.
    EXPECT_GT(r.Peak(), kQuietestPeak);
    EXPECT_LE(r.Peak(), kLoudestPeak);
    // No click at the end: the last millisecond is all but silent.
    const std::int64_t tail = r.FramesIn(0.001);
    EXPECT_LT(std::sqrt(r.Energy(0, r.Frames() - tail) / static_cast<double>(tail)), 0.005);
}

// A click is a step: the ear hears it as a burst of every frequency. Inside an effect it
// shows above 10 kHz, where none of the effects has much of its own, as one frame standing far
// above the frames around it. Only an effect's attack may be that sudden.
TEST_P(SoundEffectFileTest, NoNoteOrBurstStartsOrEndsWithAClick) {
    const CRecording r = CRecording::Read(CEffectsDir::AudioSource() / GetParam());
    std::printf("%s: largest step %.3f\n", GetParam(), r.LargestStep(0));
    EXPECT_LT(r.LargestStep(0), 0.25);

    const std::vector<double> high = EnergiesAbove(r, 0, 10000);
    const std::vector<double> all = EnergiesAbove(r, 0, 0);
    const auto attack = static_cast<std::size_t>(r.FramesIn(0.01) / kWindowStep + 1);
    const std::size_t apart = 3; // the nearest windows that share no frame with this one
    for (std::size_t i = attack; i < high.size(); ++i) {
        // Far under the window's own level a step is inaudible (and rounding makes some).
        if (high[i] < 1e-6 * all[i])
            continue;
        const double around =
            std::max(high[i - apart], i + apart < high.size() ? high[i + apart] : 0);
        EXPECT_LT(high[i], 100 * around)
            << "at " << 1000.0 * static_cast<double>(i) * kWindowStep / r.Rate() << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectFileTest, testing::ValuesIn(kEffects), ReadableName());

// Mastered by loudness, not by peak, so that no effect drowns the others.
TEST(SoundFilesTest, TheEffectsAreWithin6LuOfEachOtherByIntegratedLoudness) {
    double loudest = -100;
    double quietest = 0;
    for (const char* name : kEffects) {
        const CRecording r = CRecording::Read(CEffectsDir::AudioSource() / name);
        const double loudness = IntegratedLoudness(r);
        std::printf("%-12s %6.1f LUFS, peak %5.1f dBFS\n", name, loudness,
                    20 * std::log10(r.Peak()));
        loudest = std::max(loudest, loudness);
        quietest = std::min(quietest, loudness);
    }
    EXPECT_LE(loudest - quietest, 6.0);
}

TEST(SoundFilesTest, ThePopIsShortAndBright) {
    const CRecording r = CRecording::Read(CEffectsDir::AudioSource() / "pop.wav");
    EXPECT_LT(r.Seconds(), 0.15);
    // A ringing tone with overtones, not a dull thud.
    std::printf("pop: %.1f %% of its energy above 1 kHz\n", 100 * EnergyShareAbove(r, 0, 1000));
    EXPECT_GT(EnergyShareAbove(r, 0, 1000), 0.05);
}

TEST(SoundFilesTest, TheLevelUpRisesFromCToTheOctaveAbove) {
    const CRecording r = CRecording::Read(CEffectsDir::AudioSource() / "levelup.wav");
    const std::int64_t opening = r.FramesIn(0.1);
    const std::int64_t close = r.Frames() - r.FramesIn(0.2);
    EXPECT_GT(r.ToneAmplitude(0, 523.25, 0, opening), 4 * r.ToneAmplitude(0, 1046.5, 0, opening));
    EXPECT_GT(r.ToneAmplitude(0, 1046.5, close, -1), 4 * r.ToneAmplitude(0, 523.25, close, -1));
}

TEST(SoundFilesTest, TheBingRingsOn) {
    const CRecording r = CRecording::Read(CEffectsDir::AudioSource() / "bing.wav");
    const double strike = r.ToneAmplitude(0, 1200, 0, r.FramesIn(0.1));
    const double ring = r.ToneAmplitude(0, 1200, r.FramesIn(0.4), r.FramesIn(0.5));
    EXPECT_GT(ring, 0.15 * strike);
    EXPECT_LT(ring, 0.6 * strike);
}

TEST(SoundFilesTest, TheCoughsAreThreeDifferentBurstsThatFade) {
    const char* const coughs[] = {"cough1.wav", "cough2.wav", "cough3.wav"};
    std::vector<CRecording> recordings;
    for (const char* name : coughs) {
        SCOPED_TRACE(name);
        recordings.push_back(CRecording::Read(CEffectsDir::AudioSource() / name));
        const CRecording& r = recordings.back();
        const auto [loudest, at] = LoudestWindow(r);
        EXPECT_LT(at, 0.05); // an explosive start
        // Broadband noise crosses zero far more often than a voice alone would.
        EXPECT_GT(r.MeanFrequency(0), 400.0);
        // A breath, not a hiss: little above 8 kHz.
        std::printf("%s: %.2f %% of its energy above 8 kHz\n", name,
                    100 * EnergyShareAbove(r, 0, 8000));
        EXPECT_LE(EnergyShareAbove(r, 0, 8000), 0.05);
        // Faded to well under a tenth of the burst's level by the end.
        const std::int64_t width = r.FramesIn(0.01);
        EXPECT_LT(r.Energy(0, r.Frames() - width), 0.01 * loudest);
    }
    for (std::size_t a = 0; a < recordings.size(); ++a)
        for (std::size_t b = a + 1; b < recordings.size(); ++b) {
            const std::int64_t n = std::min(recordings[a].Frames(), recordings[b].Frames());
            double product = 0;
            for (std::int64_t f = 0; f < n; ++f)
                product += static_cast<double>(recordings[a].At(f, 0)) * recordings[b].At(f, 0);
            const double correlation =
                product / std::sqrt(recordings[a].Energy(0, 0, n) * recordings[b].Energy(0, 0, n));
            EXPECT_LT(std::abs(correlation), 0.3) << coughs[a] << " and " << coughs[b];
        }
}

TEST(SoundFilesTest, TheGeneratorWritesTheSameBytesEveryTime) {
    CEffectsDir dir;
    const std::string command = std::string(ZORVIK_SOUND_GENERATOR) + " again";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const std::string made = Bytes(std::filesystem::path("again") / name);
        EXPECT_FALSE(made.empty());
        EXPECT_EQ(made, Bytes(CEffectsDir::AudioSource() / name));
    }
}

} // namespace
