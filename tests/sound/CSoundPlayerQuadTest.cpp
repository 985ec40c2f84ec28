// With four speakers the wave writer tells front from back, which stereo cannot: the listener
// must look along +z, towards the effects at z = 50, with +x to its right.

#include "CEffectsDir.h"
#include "CRecording.h"
#include "sound/CSoundPlayer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Quad channel order in the file.
constexpr int kFrontLeft = 0;
constexpr int kFrontRight = 1;
constexpr int kBackLeft = 2;
constexpr int kBackRight = 3;

struct Speakers {
    double frontLeft, frontRight, backLeft, backRight;
};

Speakers RecordPop(float x) {
    {
        CSoundPlayer player(1);
        EXPECT_TRUE(player.Init(nullptr));
        player.Play(SoundCue::Pop, x, 0);
        for (int i = 0; i < 1000 && player.IsSounding(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const CRecording r = CRecording::Read("sound-out.wav");
    EXPECT_EQ(r.Channels(), 4);
    if (r.Channels() != 4)
        return {};
    return {r.Energy(kFrontLeft), r.Energy(kFrontRight), r.Energy(kBackLeft), r.Energy(kBackRight)};
}

TEST(CSoundPlayerQuadTest, EffectsSoundInFrontOfTheListener) {
    CEffectsDir dir;
    const Speakers s = RecordPop(0);
    EXPECT_GT(s.frontLeft + s.frontRight, 100 * (s.backLeft + s.backRight));
    EXPECT_NEAR(s.frontLeft / s.frontRight, 1.0, 0.02);
}

TEST(CSoundPlayerQuadTest, NegativeXIsOnTheListenersLeft) {
    CEffectsDir dir;
    const Speakers s = RecordPop(-120);
    // The pan is laid out for a pair of speakers; on four it is milder, on the same side.
    EXPECT_GT(s.frontLeft + s.backLeft, 2 * (s.frontRight + s.backRight));
    EXPECT_GT(s.frontLeft, s.backLeft);
}

} // namespace
