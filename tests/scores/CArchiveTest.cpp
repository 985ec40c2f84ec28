/*
 * Pins down the bytes an archive writes and how it behaves when they run out. An archive made
 * without bytes stores what << gives it and hands it out through Bytes(); one made from bytes
 * loads them in order through >>. A read that runs short leaves its target alone and sets
 * EndedEarly(), after which later reads fail too.
 */
#include "scores/CArchive.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct IntCase {
    int value;
    Bytes bytes;
};

// 1000 is 0x000003E8, so E8 comes first, then 03 and two zeros. The least int is 0x80000000, so
// its only set byte comes last.
const IntCase kIntCases[] = {
    {0, {0x00, 0x00, 0x00, 0x00}},
    {1, {0x01, 0x00, 0x00, 0x00}},
    {1000, {0xE8, 0x03, 0x00, 0x00}},
    {0x12345678, {0x78, 0x56, 0x34, 0x12}},
    {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
    {std::numeric_limits<int>::min(), {0x00, 0x00, 0x00, 0x80}},
    {std::numeric_limits<int>::max(), {0xFF, 0xFF, 0xFF, 0x7F}},
};

TEST(CArchive, IntsAreSigned32BitLittleEndianBothWays) {
    for (const IntCase& c : kIntCases) {
        CArchive out;
        out << c.value;
        EXPECT_EQ(out.Bytes(), c.bytes) << c.value;

        CArchive in(c.bytes);
        int value = 0;
        in >> value;
        EXPECT_EQ(value, c.value);
        EXPECT_FALSE(in.EndedEarly());
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(CArchive, StringBytesPassUnchanged) {
    // The explicit length keeps the leading zero byte; without it the string would be empty.
    const std::string name("\0\xFF\x80\x7F\r\n", 6);
    CArchive out;
    out << name;
    EXPECT_EQ(out.Bytes(), (Bytes{0x06, 0x00, 0xFF, 0x80, 0x7F, 0x0D, 0x0A}));

    CArchive in(out.Bytes());
    std::string read;
    in >> read;
    EXPECT_EQ(read, name);
}

// Each case is too short by one byte somewhere: the read must fail without touching its target.
struct ShortReadCase {
    const char* what;
    Bytes bytes;
};

// A length is one byte, or FF and two bytes, or FF FF FF and four bytes, low byte first. FF 04 00
// promises four bytes, but three follow; the last case promises 0xFFFFFFFF bytes and has two.
const ShortReadCase kShortStrings[] = {
    {"no length byte", {}},
    {"16-bit length cut", {0xFF, 0x05}},
    {"32-bit length cut", {0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00}},
    {"one-byte length, bytes cut", {0x03, 'a', 'b'}},
    {"16-bit length, bytes cut", {0xFF, 0x04, 0x00, 'a', 'b', 'c'}},
    {"huge 32-bit length, few bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
};

TEST(CArchive, AStringCutShortEndsEarlyAndLeavesTheTarget) {
    for (const ShortReadCase& c : kShortStrings) {
        CArchive in(c.bytes);
        std::string value = "kept";
        in >> value;
        EXPECT_TRUE(in.EndedEarly()) << c.what;
        EXPECT_EQ(value, "kept") << c.what;
    }
}

TEST(CArchive, AnIntCutShortEndsEarlyAndEveryLaterReadFails) {
    const Bytes bytes = {0x01, 0x02, 0x03};
    CArchive in(bytes);
    int value = 42;
    in >> value;
    EXPECT_TRUE(in.EndedEarly());
    EXPECT_EQ(value, 42);

    // On a fresh archive 01 would be a length of one and 02 the text, so this read would succeed;
    // it fails because of the failure before it.
    std::string text = "kept";
    in >> text;
    EXPECT_EQ(text, "kept") << "the byte 01 is still there, but the archive has ended";
}

TEST(CArchive, ReadsStopAtTheirOwnBytes) {
    // 02 and "hi" are the name, 07 00 00 00 is the score 7, and AA BB stay unread.
    const Bytes bytes = {0x02, 'h', 'i', 0x07, 0x00, 0x00, 0x00, 0xAA, 0xBB};
    CArchive in(bytes);
    std::string name;
    int score = 0;
    in >> name >> score;
    EXPECT_EQ(name, "hi");
    EXPECT_EQ(score, 7);
    EXPECT_FALSE(in.EndedEarly());
    EXPECT_EQ(in.Remaining(), 2u);
}

TEST(CArchive, DirectionIsFixed) {
    const Bytes bytes = {0x01, 0x00, 0x00, 0x00};
    CArchive in(bytes);
    EXPECT_TRUE(in.IsLoading());
    in << 5 << std::string("x");
    EXPECT_TRUE(in.Bytes().empty());

    CArchive out;
    EXPECT_TRUE(out.IsStoring());
    int value = 9;
    // Reading from a storing archive counts as a read that ran short.
    out >> value;
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(out.EndedEarly());
}

} // namespace
