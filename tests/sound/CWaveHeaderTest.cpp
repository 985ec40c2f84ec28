// What the effects' loader takes: a table of files built here, each accepted or refused by the
// header check before any decoder runs, and what an accepted one decodes to.
#include "sound/CWaveHeader.h"

#include "sound/CEffectFile.h"
#include "tests/support/ReadableName.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::literals;

// Low byte first, the order RIFF uses, and bits that do not fit are dropped: 22050 (0x5622) in 4
// bytes becomes 22 56 00 00.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void Tag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The defaults make a plain mono wave that the check accepts, so a case names just what it
// changes, in the order of these fields.
struct Wave {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 100;
    // Goes into the block align field alone; the byte rate and the samples keep the true frame
    // size.
    int blockAlignDelta = 0;
    std::uint32_t claimedData = 0; // 0: the true size
    bool extensible = false;
    bool dataFirst = false;
    const char* before = ""; // a chunk before "fmt ", when not empty
};

Bytes Make(const Wave& w) {
    // Bytes per frame, rounded down: 12-bit mono gives 12 / 8 = 1, and no channels gives 0, so
    // that file has an empty data chunk.
    const std::uint32_t block = w.channels * w.bits / 8;
    Bytes fmt;
    Tag(fmt, "fmt ");
    Put(fmt, w.extensible ? 40 : 16, 4);
    // An extensible header carries 0xFFFE here and the real format further down, as the first two
    // bytes of the 16-byte sub-format GUID that the tail completes. The body is then 16 + 2 + 22 =
    // 40 bytes.
    Put(fmt, w.extensible ? 0xFFFE : w.format, 2);
    Put(fmt, w.channels, 2);
    Put(fmt, w.rate, 4);
    Put(fmt, w.rate * block, 4);
    Put(fmt, static_cast<std::uint32_t>(static_cast<int>(block) + w.blockAlignDelta), 2);
    Put(fmt, w.bits, 2);
    if (w.extensible) {
        Put(fmt, 22, 2);
        Put(fmt, w.bits, 2);
        Put(fmt, w.channels == 2 ? 3 : 4, 4);
        Put(fmt, w.format, 2);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    Bytes data;
    Tag(data, "data");
    Put(data, w.claimedData ? w.claimedData : w.frames * block, 4);
    for (std::uint32_t i = 0; i < w.frames * block; ++i) {
        data.push_back(static_cast<std::uint8_t>(i * 7));
    }
    Bytes out;
    Tag(out, "RIFF");
    Put(out, 0, 4); // often wrong in the wild; never looked at
    Tag(out, "WAVE");
    if (const std::string before = w.before; !before.empty()) {
        Tag(out, "LIST");
        Put(out, static_cast<std::uint32_t>(before.size()), 4);
        out.insert(out.end(), before.begin(), before.end());
        // RIFF chunks start on even offsets, so an odd one gets a pad byte that its size leaves
        // out: "abc" states 3 but takes 4.
        if (before.size() % 2) {
            out.push_back(0);
        }
    }
    const Bytes& first = w.dataFirst ? data : fmt;
    const Bytes& second = w.dataFirst ? fmt : data;
    out.insert(out.end(), first.begin(), first.end());
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

// Taking a std::string keeps the zero bytes inside the signatures, since the s literals carry
// their length; a plain char pointer would end at the first zero.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

struct HeaderCase {
    const char* name;
    Bytes file;
    bool accepted;
    std::size_t frames; // when accepted
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the file's bytes.
void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class WaveHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(WaveHeaderTest, OnlyShortPcmOrFloatWavesWithOneOrTwoChannelsPass) {
    const HeaderCase& c = GetParam();
    CWaveHeader header;
    ASSERT_EQ(header.Parse(c.file), c.accepted);
    std::vector<short> mono;
    int rate = 0;
    EXPECT_EQ(CEffectFile::Decode(c.file, mono, rate), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(mono.size(), c.frames);
        EXPECT_EQ(rate, header.m_sampleRate);
    } else {
        EXPECT_TRUE(mono.empty());
    }
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// 80000 frames at 8000 Hz are exactly ten seconds and pass; one more is refused. Losing the last
// byte of 100 stereo frames leaves 399 of 400 bytes, so 99 whole frames. A cut at 30 bytes leaves
// 10 of the format's 16, after 12 for the RIFF header and 8 for the chunk's.
const HeaderCase kHeaderCases[] = {
    {"Pcm16Mono", Make({}), true, 100},
    {"Pcm8Stereo", Make({.channels = 2, .bits = 8}), true, 100},
    {"Pcm24Mono", Make({.bits = 24}), true, 100},
    {"Float32Stereo", Make({.format = 3, .channels = 2, .bits = 32}), true, 100},
    {"Float64Mono", Make({.format = 3, .bits = 64}), true, 100},
    {"ExtensiblePcmStereo", Make({.channels = 2, .extensible = true}), true, 100},
    {"OddChunkBeforeTheFormat", Make({.before = "abc"}), true, 100},
    {"TenSecondsExactly", Make({.rate = 8000, .frames = 80000}), true, 80000},
    {"DataClaimingMoreThanTheFileHolds", Make({.claimedData = 0xFFFFFFF0}), true, 100},
    {"ADataChunkCutInAFrame", Cut(Make({.channels = 2}), Make({.channels = 2}).size() - 1), true,
     99},
    {"OneFrameOverTenSeconds", Make({.rate = 8000, .frames = 80001}), false, 0},
    {"ThreeChannels", Make({.channels = 3}), false, 0},
    {"EightChannelsExtensible", Make({.channels = 8, .extensible = true}), false, 0},
    {"NoChannels", Make({.channels = 0}), false, 0},
    {"ALaw", Make({.format = 6, .bits = 8}), false, 0},
    {"Float16", Make({.format = 3, .bits = 16}), false, 0},
    {"Pcm12", Make({.bits = 12}), false, 0},
    {"WrongBlockAlign", Make({.blockAlignDelta = 2}), false, 0},
    {"RateZero", Make({.rate = 0}), false, 0},
    {"RateAbsurd", Make({.rate = 4000000}), false, 0},
    {"DataBeforeFormat", Make({.dataFirst = true}), false, 0},
    {"NoSamples", Make({.frames = 0}), false, 0},
    {"FormatCutShort", Cut(Make({}), 30), false, 0},
    {"OggVorbis", Text("OggS\0\x02\0\0\0\0\0\0\0\0\x01\x02\x03\x04\0\0\0\0\x01\x1e\x01vorbis"s),
     false, 0},
    {"Flac", Text("fLaC\0\0\0\x22\x10\0\x10\0\0\0\0\0\0\0\x0a\xc4\x4f\xf0\0\x40\0\0"s), false, 0},
    {"BigEndianRifx",
     [] {
         Bytes b = Make({});
         std::memcpy(b.data(), "RIFX", 4);
         return b;
     }(),
     false, 0},
    {"Empty", Bytes(), false, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, WaveHeaderTest, testing::ValuesIn(kHeaderCases), ReadableName());

TEST(CEffectFileTest, TwoChannelsAreMixedDownAndTheRebuiltFileHoldsOnlyTheSamples) {
    Wave wave{.channels = 2, .frames = 2};
    Bytes file = Make(wave);
    // Left 1000, right 3000, then left -2000, right 0.
    const std::int16_t samples[] = {1000, 3000, -2000, 0};
    // The data chunk comes last, so the final 8 bytes are its two frames of two 16-bit samples.
    std::memcpy(file.data() + file.size() - sizeof samples, samples, sizeof samples);
    std::vector<short> mono;
    int rate = 0;
    ASSERT_TRUE(CEffectFile::Decode(file, mono, rate));
    // A frame becomes the mean of its channels: (1000 + 3000) / 2 = 2000 and (-2000 + 0) / 2 =
    // -1000.
    EXPECT_EQ(mono, (std::vector<short>{2000, -1000}));
    EXPECT_EQ(rate, 22050);

    CWaveHeader header;
    ASSERT_TRUE(header.Parse(Make({.before = "tag"})));
    // 44 bytes of header and 100 mono frames of 2 bytes; the 12 bytes of the LIST chunk in the
    // 256-byte input are gone.
    EXPECT_EQ(header.Canonical(Make({.before = "tag"})).size(), 44u + 200u);
}

} // namespace
