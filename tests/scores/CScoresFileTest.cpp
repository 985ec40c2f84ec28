/*
 * Checks the byte format of the scores file in memory, with no file on disk: what
 * CScoresFile::Encode writes and what CScoresFile::Load makes of whole, odd and cut-off bytes. A
 * file is three 4-byte integers (display mode, sound, entry count), then for each entry a length
 * form, the name's bytes and a 4-byte score. The tests build input by hand with Header, Concat and
 * the Append helpers, or through Encoded, and pass it to LoadBytes, which returns options and rows
 * as one comparable value. Expected bytes are spelled out separately, so a mistake shared by
 * writer and reader still shows.
 */
#include "scores/CScoresFile.h"

#include "ScoresTestData.h"
#include "scores/CHighScores.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kMin = std::numeric_limits<int>::min();

// What a load gives.
struct Loaded {
    // No test expects -100, so an option that Load leaves unset shows up as a mismatch.
    int displayMode = -100;
    int soundOn = -100;
    std::vector<Row> rows;
};

Loaded LoadBytes(const Bytes& bytes) {
    Loaded loaded;
    CHighScores table;
    CScoresFile::Load(bytes, loaded.displayMode, loaded.soundOn, table);
    loaded.rows = Ascending(table);
    return loaded;
}

// The casts keep the bit pattern of negative values, so a count of -1 becomes FF FF FF FF.
Bytes Header(int displayMode, int soundOn, int count) {
    Bytes bytes;
    AppendInt(bytes, static_cast<std::uint32_t>(displayMode));
    AppendInt(bytes, static_cast<std::uint32_t>(soundOn));
    AppendInt(bytes, static_cast<std::uint32_t>(count));
    return bytes;
}

// The first argument is taken by value: the caller's bytes stay as they were, and calls can be
// nested or assigned back.
Bytes Concat(Bytes bytes, const Bytes& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Does not call Sort, so a test that needs rows back in the order given must list them ascending
// by score.
Bytes Encoded(int displayMode, int soundOn, const std::vector<Row>& rows) {
    CHighScores table;
    Fill(table, rows);
    return CScoresFile::Encode(displayMode, soundOn, table);
}

TEST(CScoresFile, DefaultTableMakesThe122ByteExample) {
    int displayMode = -1;
    int soundOn = -1;
    CHighScores table;
    CScoresFile::SetDefaults(displayMode, soundOn, table);
    table.Sort();

    const Bytes bytes = CScoresFile::Encode(displayMode, soundOn, table);
    EXPECT_EQ(bytes, DefaultFileBytes());
    ASSERT_EQ(bytes.size(), 122u);
    // The first entry fills bytes 12 to 22: length 6, "Player", then 1000 = 0x03E8 with the low
    // byte first.
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 23),
              (Bytes{0x06, 0x50, 0x6C, 0x61, 0x79, 0x65, 0x72, 0xE8, 0x03, 0x00, 0x00}));
    // The second entry starts at 12 + 11 = 23; its score follows 7 bytes of length and name, at
    // 30, and is 2000 = 0x07D0.
    EXPECT_EQ(Bytes(bytes.begin() + 30, bytes.begin() + 34), (Bytes{0xD0, 0x07, 0x00, 0x00}));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x10, 0x27, 0x00, 0x00}));
}

TEST(CScoresFile, TheDefaultFileLoadsAsTheDefaults) {
    const Loaded loaded = LoadBytes(DefaultFileBytes());
    EXPECT_EQ(loaded.displayMode, 0);
    EXPECT_EQ(loaded.soundOn, 1);
    EXPECT_EQ(loaded.rows, DefaultRows());
}

TEST(CScoresFile, SavingAndLoadingAgainGivesTheSameOptionsAndEntries) {
    // Rows ascend by score, with ties in file order, because loading sorts them. The explicit
    // length 3 keeps the zero byte inside the name, and the names of 300 and 70000 bytes need the
    // 16-bit and 32-bit length forms.
    const std::vector<Row> rows = {
        {"", kMin},     {std::string("\0\xFF\x80", 3), -5}, {"tie one", 0},
        {"tie two", 0}, {std::string(300, 'm'), 7},         {std::string(70000, 'L'), 8},
    };
    for (const auto& [displayMode, soundOn] : {std::pair{0, 1}, {1, 0}, {7, 5}, {-3, kMin}}) {
        const Bytes bytes = Encoded(displayMode, soundOn, rows);
        const Loaded loaded = LoadBytes(bytes);
        EXPECT_EQ(loaded.displayMode, displayMode);
        EXPECT_EQ(loaded.soundOn, soundOn);
        EXPECT_EQ(loaded.rows, rows);
        // Encoding the loaded values again must give identical bytes, so repeated saves do not
        // change the file.
        EXPECT_EQ(Encoded(loaded.displayMode, loaded.soundOn, loaded.rows), bytes);
    }
}

TEST(CScoresFile, OptionsAreTakenAndWrittenBackWhateverTheirValues) {
    const Loaded loaded = LoadBytes(Header(7, 5, 0));
    EXPECT_EQ(loaded.displayMode, 7);
    EXPECT_EQ(loaded.soundOn, 5);
    EXPECT_EQ(Encoded(loaded.displayMode, loaded.soundOn, loaded.rows), Header(7, 5, 0));
}

// The writer's length forms, at every boundary: the shortest one that fits.
struct LengthFormCase {
    std::size_t length;
    Bytes form;
};

// One byte holds lengths up to 254, as 0xFF announces the 16-bit form. There 0xFFFF announces the
// 32-bit form, and the writer moves to that form already at 65534. Values are low byte first: 300
// = 0x012C gives 2C 01, and 70000 = 0x11170 gives 70 11 01 00.
const LengthFormCase kLengthForms[] = {
    {0, {0x00}},
    {6, {0x06}},
    {254, {0xFE}},
    {255, {0xFF, 0xFF, 0x00}},
    {300, {0xFF, 0x2C, 0x01}},
    {65533, {0xFF, 0xFD, 0xFF}},
    {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
};

TEST(CScoresFile, NamesAreWrittenWithTheShortestLengthForm) {
    for (const LengthFormCase& c : kLengthForms) {
        const std::string name(c.length, 'n');
        const Bytes bytes = Encoded(0, 1, {{name, 1}});

        Bytes expected = Concat(Header(0, 1, 1), c.form);
        AppendBytes(expected, name);
        AppendInt(expected, 1);
        EXPECT_EQ(bytes, expected) << "length " << c.length;
        EXPECT_EQ(LoadBytes(bytes).rows, (std::vector<Row>{{name, 1}})) << "length " << c.length;
    }
}

// Any form is accepted for any length, and 0xFFFE is read as a length.
struct ReadFormCase {
    const char* what;
    Bytes name;
    std::string expected;
};

Bytes WithText(Bytes form, const std::string& text) {
    AppendBytes(form, text);
    return form;
}

// The reader goes on to the 32-bit form only at 0xFFFF, so FF FE FF means 65534 bytes of name,
// although the writer would use seven bytes for that length.
const ReadFormCase kReadForms[] = {
    {"one byte", WithText({0x05}, "hello"), "hello"},
    {"16-bit form for a short name", WithText({0xFF, 0x05, 0x00}, "hello"), "hello"},
    {"32-bit form for a short name", WithText({0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00}, "hello"),
     "hello"},
    {"16-bit form of zero", {0xFF, 0x00, 0x00}, ""},
    {"empty name", {0x00}, ""},
    {"16-bit 0xFFFE as a length", WithText({0xFF, 0xFE, 0xFF}, std::string(65534, 'e')),
     std::string(65534, 'e')},
};

TEST(CScoresFile, EveryLengthFormIsRead) {
    for (const ReadFormCase& c : kReadForms) {
        Bytes bytes = Concat(Header(0, 1, 1), c.name);
        AppendInt(bytes, 77);
        EXPECT_EQ(LoadBytes(bytes).rows, (std::vector<Row>{{c.expected, 77}})) << c.what;
    }
}

TEST(CScoresFile, ACountOfZeroOrBelowGivesAnEmptyTable) {
    // A complete entry that would load if the count were 1, so an empty result shows that the
    // count decides.
    Bytes entry = {0x01, 'x'};
    AppendInt(entry, 5);
    for (int count : {0, -1, kMin}) {
        const Loaded loaded = LoadBytes(Concat(Header(1, 0, count), entry));
        EXPECT_EQ(loaded.displayMode, 1) << count;
        EXPECT_EQ(loaded.soundOn, 0) << count;
        EXPECT_TRUE(loaded.rows.empty()) << count;

        CHighScores table;
        EXPECT_EQ(table.LowestScore(), kMin);
    }
}

TEST(CScoresFile, LoadingSortsStablyInFileOrder) {
    // The rows with score 3 (a, d) and those with score 5 (b, c) must keep their relative order
    // after the sort.
    const Bytes bytes = Encoded(0, 1, {{"b", 5}, {"a", 3}, {"c", 5}, {"d", 3}});
    EXPECT_EQ(LoadBytes(bytes).rows, (std::vector<Row>{{"a", 3}, {"d", 3}, {"b", 5}, {"c", 5}}));
}

TEST(CScoresFile, BytesBehindTheLastEntryAreNeverRead) {
    Bytes bytes = DefaultFileBytes();
    const Bytes stale = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 'S', 't', 'a', 'l', 'e'};
    EXPECT_EQ(LoadBytes(Concat(bytes, stale)).rows, DefaultRows());
}

TEST(CScoresFile, AHugeCountInASmallFileKeepsWhatIsThere) {
    // The file has 12 + 6 + 6 = 24 bytes, so reading must end where the bytes do, not at the
    // count.
    Bytes bytes = Header(1, 1, std::numeric_limits<int>::max());
    bytes = Concat(bytes, {0x01, 'a'});
    AppendInt(bytes, 10);
    bytes = Concat(bytes, {0x01, 'b'});
    AppendInt(bytes, 20);
    const Loaded loaded = LoadBytes(bytes);
    EXPECT_EQ(loaded.displayMode, 1);
    EXPECT_EQ(loaded.rows, (std::vector<Row>{{"a", 10}, {"b", 20}}));
}

TEST(CScoresFile, AHugeNameLengthInASmallFileDropsOnlyThatEntry) {
    Bytes bytes = Header(1, 0, 2);
    bytes = Concat(bytes, {0x01, 'a'});
    AppendInt(bytes, 10);
    // The length reads as 0xFFFFFFFF while only six bytes follow: b, c and the score. The entry
    // read before it stays, and so do the options.
    bytes = Concat(bytes, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'b', 'c'});
    AppendInt(bytes, 20);
    const Loaded loaded = LoadBytes(bytes);
    EXPECT_EQ(loaded.displayMode, 1);
    EXPECT_EQ(loaded.soundOn, 0);
    EXPECT_EQ(loaded.rows, (std::vector<Row>{{"a", 10}}));
}

// A small file with each length form, cut at every byte: below the 12 bytes of options and
// count the defaults apply; above, the options and every entry read in full are kept.
struct SmallFile {
    Bytes bytes;
    std::vector<Row> rows;
    std::vector<std::size_t> ends; // where each entry's bytes end
};

SmallFile MakeSmallFile() {
    SmallFile file;
    file.bytes = Header(7, 0, 4);
    // Records the file size after each entry, so the test can tell which entries a cut leaves
    // whole.
    auto entry = [&file](const Row& row, const Bytes& form) {
        file.bytes = Concat(file.bytes, form);
        AppendBytes(file.bytes, row.name);
        AppendInt(file.bytes, static_cast<std::uint32_t>(row.score));
        file.rows.push_back(row);
        file.ends.push_back(file.bytes.size());
    };
    // Scores ascend so that sorting on load keeps the file order. After the 12-byte header the
    // entries end at 17, 26, 34 and 46.
    entry({"", -3}, {0x00});
    entry({"ab", 5}, {0xFF, 0x02, 0x00});
    entry({"xyz", 42}, {0x03});
    entry({"q", 50}, {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00});
    return file;
}

const SmallFile kSmallFile = MakeSmallFile();

class TruncatedFile : public testing::TestWithParam<std::size_t> {};

TEST_P(TruncatedFile, KeepsTheOptionsAndTheEntriesReadInFull) {
    const std::size_t cut = GetParam();
    const Loaded loaded =
        LoadBytes(Bytes(kSmallFile.bytes.begin(), kSmallFile.bytes.begin() + cut));

    if (cut < CScoresFile::kHeaderSize) {
        EXPECT_EQ(loaded.displayMode, 0);
        EXPECT_EQ(loaded.soundOn, 1);
        EXPECT_EQ(loaded.rows, DefaultRows());
        return;
    }
    std::vector<Row> expected;
    // With a cut at 30, the ends 17 and 26 fit and 34 does not, so two rows are expected. A cut at
    // exactly 12 expects the file's options and no rows.
    for (std::size_t i = 0; i < kSmallFile.rows.size() && kSmallFile.ends[i] <= cut; ++i) {
        expected.push_back(kSmallFile.rows[i]);
    }
    EXPECT_EQ(loaded.displayMode, 7);
    EXPECT_EQ(loaded.soundOn, 0);
    EXPECT_EQ(loaded.rows, expected);
}

// The end of Range is exclusive; the + 1 adds the uncut file, giving cuts from 0 to 46.
INSTANTIATE_TEST_SUITE_P(CScoresFile, TruncatedFile,
                         testing::Range<std::size_t>(0, kSmallFile.bytes.size() + 1),
                         testing::PrintToStringParamName());

} // namespace
