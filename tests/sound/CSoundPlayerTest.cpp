// The sound player measured through OpenAL Soft's wave writer: each case runs in a scratch
// directory of its own, plays, waits until the effects have ended, destroys the player (which
// closes the file) and reads "sound-out.wav" back.

#include "sound/CSoundPlayer.h"

#include "CEffectsDir.h"
#include "CRecording.h"
#include "tests/support/ReadableName.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>

using namespace std::literals;

namespace {

// Where the test configuration points the wave writer, relative to the scratch directory.
const char* const kOutput = "sound-out.wav";
// Where the environment points OpenAL Soft's log; the library opens it on its first call.
const char* const kLog = "openal.log";
constexpr int kLeft = 0;
constexpr int kRight = 1;
// A peak that only a playing effect reaches (-30 dBFS); a silent cue leaves the output at 0.
constexpr double kAudible = 0.03;
// The player's speed of sound, in units per second: a source moving away at v plays at
// kSpeedOfSound / (kSpeedOfSound + v) of its pitch.
constexpr double kSpeedOfSound = 4800;

// The wave writer renders in real time; the player reports when its effects have ended.
void WaitUntilQuiet(const CSoundPlayer& player) {
    for (int i = 0; i < 1000 && player.IsSounding(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Sets up a player with sound on, lets `play` use it, waits for the effects to end, destroys
// the player and returns what the device wrote.
CRecording Record(const std::function<void(CSoundPlayer&)>& play) {
    {
        CSoundPlayer player(1);
        EXPECT_TRUE(player.Init(nullptr));
        EXPECT_EQ(player.GetState(), CSoundPlayer::State::Ready);
        play(player);
        WaitUntilQuiet(player);
        // A few blocks more, so that a run that stayed silent has written silence to measure.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    CRecording recording = CRecording::Read(kOutput);
    EXPECT_EQ(recording.Channels(), 2);
    EXPECT_GT(recording.Frames(), 0);
    return recording;
}

CRecording RecordOne(SoundCue cue, float x, float z) {
    return Record([&](CSoundPlayer& player) { player.Play(cue, x, z); });
}

CRecording Effect(const char* file) {
    return CRecording::Read(CEffectsDir::AudioSource() / file);
}

TEST(CSoundPlayerTest, SoundOffNeverCallsIntoOpenAl) {
    CEffectsDir dir;
    {
        CSoundPlayer player(0);
        EXPECT_EQ(player.GetState(), CSoundPlayer::State::Off);
        EXPECT_TRUE(player.Init(nullptr));
        player.Play(SoundCue::Pop, 0, 0);
        player.Play(SoundCue::Bing, -120, 24);
        EXPECT_EQ(player.GetState(), CSoundPlayer::State::Off);
        EXPECT_FALSE(player.IsSounding());
    }
    // OpenAL Soft creates its log at its first call, and the wave writer its file at the first
    // device; the case below shows that both appear as soon as sound is on.
    EXPECT_FALSE(std::filesystem::exists(kLog));
    EXPECT_FALSE(std::filesystem::exists(kOutput));
}

TEST(CSoundPlayerTest, SoundOnOpensTheDeviceAtInitOnly) {
    CEffectsDir dir;
    CSoundPlayer player(7); // any value but 0 is on
    EXPECT_EQ(player.GetState(), CSoundPlayer::State::Created);
    player.Play(SoundCue::Pop, 0, 0);
    EXPECT_FALSE(player.IsSounding());
    EXPECT_FALSE(std::filesystem::exists(kOutput));

    EXPECT_TRUE(player.Init(nullptr));
    EXPECT_EQ(player.GetState(), CSoundPlayer::State::Ready);
    EXPECT_TRUE(std::filesystem::exists(kLog));
    EXPECT_TRUE(std::filesystem::exists(kOutput));
    player.Play(SoundCue::Pop, 0, 0);
    EXPECT_TRUE(player.IsSounding());
}

TEST(CSoundPlayerTest, WithoutADeviceThePlayerFailsAndStaysSilent) {
    CEffectsDir dir;
    // The wave writer cannot create its file where a directory of that name is.
    std::filesystem::create_directory(kOutput);
    CSoundPlayer player(1);
    EXPECT_FALSE(player.Init(nullptr));
    EXPECT_EQ(player.GetState(), CSoundPlayer::State::Failed);
    EXPECT_FALSE(player.Init(nullptr));
    for (int cue = 0; cue < kSoundCueCount; ++cue)
        player.Play(static_cast<SoundCue>(cue), 10, 5);
    EXPECT_FALSE(player.IsSounding());
    EXPECT_EQ(player.GetState(), CSoundPlayer::State::Failed);
}

struct PanCase {
    const char* name;
    float x;
    int louder; // channel, or -1 for centred
};

void PrintTo(const PanCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundPanTest : public testing::TestWithParam<PanCase> {};

TEST_P(SoundPanTest, XPansThePopAndDistanceNeverLowersItsVolume) {
    CEffectsDir dir;
    const CRecording recording = RecordOne(SoundCue::Pop, GetParam().x, 0);
    const double left = recording.Energy(kLeft);
    const double right = recording.Energy(kRight);
    if (GetParam().louder == kLeft)
        EXPECT_GT(left, 4 * right);
    else if (GetParam().louder == kRight)
        EXPECT_GT(right, 4 * left);
    else
        EXPECT_NEAR(left / right, 1.0, 0.02);
    // At 50 and more units away an attenuating distance model would leave a few percent.
    EXPECT_GT(recording.Peak(), 0.5 * Effect("pop.wav").Peak());
}

INSTANTIATE_TEST_SUITE_P(Positions, SoundPanTest,
                         testing::Values(PanCase{"Left", -120, kLeft},
                                         PanCase{"Right", 120, kRight}, PanCase{"Centre", 0, -1}),
                         ReadableName());

// Right-channel share of a pop's energy across the play area, and the summed power. The
// shares are printed for the record.
TEST(CSoundPlayerTest, XSpreadsThePopOverTheStereoFieldAtConstantPower) {
    CEffectsDir dir;
    const float xs[] = {-200, -150, -100, -50, -25, 0, 25, 50, 100, 150, 200};
    std::map<float, double> share;
    std::map<float, double> power;
    for (float x : xs) {
        const CRecording recording = RecordOne(SoundCue::Pop, x, 0);
        const double left = recording.Energy(kLeft);
        const double right = recording.Energy(kRight);
        share[x] = right / (left + right);
        power[x] = left + right;
    }
    for (float x : xs)
        std::printf("x %4.0f: right share %.3f, power %+.2f dB against the middle\n", x, share[x],
                    10 * std::log10(power[x] / power[0]));
    for (std::size_t i = 1; i < std::size(xs); ++i)
        EXPECT_GT(share[xs[i]], share[xs[i - 1]] + 0.02) << xs[i];
    EXPECT_NEAR(share[0], 0.5, 0.01);
    for (float x : xs)
        EXPECT_NEAR(share[x] + share[-x], 1.0, 0.01) << x;
    EXPECT_GT(share[-100], 0.05);
    EXPECT_LT(share[-100], 0.30);
    // Half-way to the edge both ears still hear it clearly.
    EXPECT_GT(share[-50], 0.15);
    for (float x : {-100.0f, 100.0f})
        EXPECT_NEAR(10 * std::log10(power[x] / power[0]), 0.0, 1.5) << x;
}

class SoundDopplerTest : public testing::TestWithParam<float> {};

TEST_P(SoundDopplerTest, ZShiftsThePitchOfAPopSmoothly) {
    CEffectsDir dir;
    const float z = GetParam();
    const double still = RecordOne(SoundCue::Pop, 0, 0).MeanFrequency(kLeft);
    const double moving = RecordOne(SoundCue::Pop, 0, z).MeanFrequency(kLeft);
    EXPECT_NEAR(still / Effect("pop.wav").MeanFrequency(0), 1.0, 0.01);
    EXPECT_NEAR(moving / still, kSpeedOfSound / (kSpeedOfSound + 50.0 * z), 0.04);
}

// 24: the largest bubble's pop; -24: coming closer as fast, still far from the clamp.
INSTANTIATE_TEST_SUITE_P(Speeds, SoundDopplerTest, testing::Values(12.0f, 24.0f, -24.0f),
                         ReadableName());

TEST(CSoundPlayerTest, TwoEffectsInOneTickBothSoundAtTheSecondPosition) {
    CEffectsDir dir;
    const CRecording recording = Record([](CSoundPlayer& player) {
        player.Play(SoundCue::LevelUp, -120, 0);
        player.Play(SoundCue::Bing, 120, 0);
    });
    // The level-up opens on C (523.25 Hz); the bing rings at 1200 Hz.
    const auto window = [](const CRecording& r, std::int64_t onset) {
        return std::pair{onset + r.FramesIn(0.03), onset + r.FramesIn(0.1)};
    };
    const CRecording levelUp = Effect("levelup.wav");
    const CRecording bing = Effect("bing.wav");
    const auto [from, to] = window(recording, recording.Onset());
    const auto [levelUpFrom, levelUpTo] = window(levelUp, levelUp.Onset());
    const auto [bingFrom, bingTo] = window(bing, bing.Onset());
    const double levelUpTone = levelUp.ToneAmplitude(0, 523.25, levelUpFrom, levelUpTo);
    const double bingTone = bing.ToneAmplitude(0, 1200, bingFrom, bingTo);

    // Both louder on the right by as much as x = 120 pans: the left keeps about a third of
    // the right's amplitude; at the first position it would be three times the right's.
    for (const auto& [frequency, tone] : {std::pair{523.25, levelUpTone}, {1200.0, bingTone}}) {
        const double right = recording.ToneAmplitude(kRight, frequency, from, to);
        EXPECT_GT(right, 0.6 * tone) << frequency;
        EXPECT_LT(recording.ToneAmplitude(kLeft, frequency, from, to), 0.5 * right) << frequency;
    }
}

// Pop, bing, level-up and a cough started in one tick, where a constant-power pan puts them
// all into one channel or evenly into both.
struct Cough {
    SoundCue cue;
    const char* file;
};

void PrintTo(const Cough& cough, std::ostream* os) {
    *os << cough.file;
}

class SoundOverlapTest : public testing::TestWithParam<Cough> {};

TEST_P(SoundOverlapTest, FourEffectsStartedTogetherStayUnderFullScale) {
    const SoundCue cues[] = {SoundCue::Pop, SoundCue::Bing, SoundCue::LevelUp, GetParam().cue};
    double played = 0;
    for (const char* file : {"pop.wav", "bing.wav", "levelup.wav", GetParam().file})
        played += Effect(file).Energy(0);
    for (float x : {0.0f, 200.0f}) {
        CEffectsDir dir;
        const CRecording recording = Record([&](CSoundPlayer& player) {
            for (SoundCue cue : cues)
                player.Play(cue, x, 0);
        });
        std::printf("%s at x %.0f: mixed peak %.3f (%.1f dBFS)\n", GetParam().file, x,
                    recording.Peak(), 20 * std::log10(recording.Peak()));
        EXPECT_LT(recording.Peak(), 1.0) << x;
        // All four sounded: OpenAL's pair passes about 0.71 of an effect's energy.
        EXPECT_GT(recording.Energy(kLeft) + recording.Energy(kRight), 0.6 * played) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Coughs, SoundOverlapTest,
                         testing::Values(Cough{SoundCue::Cough1, "cough1.wav"},
                                         Cough{SoundCue::Cough2, "cough2.wav"},
                                         Cough{SoundCue::Cough3, "cough3.wav"}),
                         ReadableName());

TEST(CSoundPlayerTest, TheSameCueTwiceInOneTickSoundsTwice) {
    CEffectsDir dir;
    const double once = RecordOne(SoundCue::Pop, 0, 0).Energy(kLeft);
    const double twice = Record([](CSoundPlayer& player) {
                             player.Play(SoundCue::Pop, 0, 0);
                             player.Play(SoundCue::Pop, 0, 0);
                         }).Energy(kLeft);
    // Two pops add up to 2 (apart) to 4 (in step) times the energy; a restarted one to 1.
    EXPECT_GT(twice, 1.8 * once);
}

TEST(CSoundPlayerTest, WithoutBingWavTheOtherCuesStillPlay) {
    CEffectsDir dir({"bing.wav"});
    for (int cue = 0; cue < kSoundCueCount; ++cue) {
        SCOPED_TRACE(cue);
        const CRecording recording = RecordOne(static_cast<SoundCue>(cue), 0, 0);
        if (static_cast<SoundCue>(cue) == SoundCue::Bing)
            EXPECT_LT(recording.Peak(), 1e-6);
        else
            EXPECT_GT(recording.Peak(), kAudible);
    }
}

struct UnreadableCase {
    const char* name;
    std::string content;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundUnreadableFileTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(SoundUnreadableFileTest, AnUnreadableBingWavLeavesOnlyBingSilent) {
    CEffectsDir dir;
    std::ofstream(std::filesystem::path("audio") / "bing.wav", std::ios::binary | std::ios::trunc)
        << GetParam().content;
    EXPECT_LT(RecordOne(SoundCue::Bing, 0, 0).Peak(), 1e-6);
    EXPECT_GT(RecordOne(SoundCue::Pop, 0, 0).Peak(), kAudible);
}

// An empty file, text, and a wave header that promises data it does not have.
INSTANTIATE_TEST_SUITE_P(Contents, SoundUnreadableFileTest,
                         testing::Values(UnreadableCase{"Empty", ""s},
                                         UnreadableCase{"Text", "not a sound"s},
                                         UnreadableCase{"HeaderWithoutItsData",
                                                        "RIFF\x24\x00\x00\x00WAVEfmt "
                                                        "\x10\x00\x00\x00"s}),
                         ReadableName());

// What else a player's "audio/" may hold under an effect's name: nothing there blocks the
// player or fills its memory, and only a regular file (also behind a link) is played.
struct OddFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool plays;
};

void PrintTo(const OddFileCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundOddFileTest : public testing::TestWithParam<OddFileCase> {};

TEST_P(SoundOddFileTest, OnlyARegularWaveFileSoundsAndNothingBlocks) {
    CEffectsDir dir;
    const std::filesystem::path bing = std::filesystem::path("audio") / "bing.wav";
    std::filesystem::rename(bing, "elsewhere.wav");
    GetParam().make(bing);
    const double peak = RecordOne(SoundCue::Bing, 0, 0).Peak();
    if (GetParam().plays) {
        EXPECT_GT(peak, kAudible);
    } else {
        EXPECT_LT(peak, 1e-6);
    }
    EXPECT_GT(RecordOne(SoundCue::Pop, 0, 0).Peak(), kAudible);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundOddFileTest,
    testing::Values(
        OddFileCase{"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        OddFileCase{"LinkToDevZero",
                    [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
        OddFileCase{"Directory", [](const auto& p) { std::filesystem::create_directory(p); },
                    false},
        OddFileCase{"DanglingLink",
                    [](const auto& p) { std::filesystem::create_symlink("missing.wav", p); },
                    false},
        OddFileCase{"LinkToARegularFile",
                    [](const auto& p) {
                        std::filesystem::create_symlink(std::filesystem::absolute("elsewhere.wav"),
                                                        p);
                    },
                    true}),
    ReadableName());

// Entries of a /proc/self folder: open files or threads; -1 where there is no /proc.
int CountEntries(const char* folder) {
    if (!std::filesystem::exists(folder))
        return -1;
    const std::filesystem::directory_iterator entries(folder);
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

TEST(CSoundPlayerTest, PlayersDestroyedWhileSoundingLeaveNothingBehind) {
    CEffectsDir dir;
    const auto playAndDestroy = [] {
        CSoundPlayer player(1);
        ASSERT_TRUE(player.Init(nullptr));
        player.Play(SoundCue::LevelUp, 0, 0);
        player.Play(SoundCue::Cough2, 50, 3);
        EXPECT_TRUE(player.IsSounding());
    };
    playAndDestroy(); // the library's own one-time set-up is not a leak
    const int files = CountEntries("/proc/self/fd");
    const int threads = CountEntries("/proc/self/task");
    for (int i = 0; i < 20; ++i)
        playAndDestroy();
    EXPECT_EQ(CountEntries("/proc/self/fd"), files);
    EXPECT_EQ(CountEntries("/proc/self/task"), threads);
    // The device was closed with the level-up still sounding, long before its end.
    const CRecording last = CRecording::Read(kOutput);
    EXPECT_LT(last.Seconds(), Effect("levelup.wav").Seconds());
}

} // namespace
