/*
 * Checks the high score table, which once sorted runs from the lowest score at the front to the
 * highest at the back. Add only appends, so a test that needs the order calls Sort itself, while
 * AddHighScore adds, sorts and trims in one call. Fill puts rows into a table in the order given;
 * Ascending reads them from front to back as they stand, sorted or not, and Descending from back
 * to front. Most expectations compare whole lists of rows, so a misplaced tie shows as well as a
 * wrong score.
 */
#include "scores/CHighScores.h"

#include "ScoresTestData.h"
#include "tests/support/ReadableName.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <numeric>

namespace {

// Also what LowestScore gives for an empty table, so that no score is too low for it.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A new high score as the name entry records it: add, sort and, once the table is full, remove
// the lowest.
struct NewHighScoreCase {
    const char* rule;
    std::vector<Row> before;
    Row added;
    std::vector<Row> after;
};

std::vector<Row> Join(std::vector<Row> rows, const std::vector<Row>& tail) {
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

// `rows` without its first `count`.
std::vector<Row> Drop(std::vector<Row> rows, std::size_t count) {
    // `count` must not exceed the number of rows, or the iterator would pass the end.
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count));
    return rows;
}

// The default rows without the lowest, 2000 to 10000.
std::vector<Row> DefaultAbove1000() {
    return Drop(DefaultRows(), 1);
}

// Twelve rows 1 to 12, as a file may bring.
std::vector<Row> TwelveRows() {
    std::vector<Row> rows;
    for (int score = 1; score <= 12; ++score) {
        rows.push_back({"r", score});
    }
    return rows;
}

// Rows are listed from front to back. In the tie with the lowest, sorting puts the new 1000 behind
// the old one, and removing the front entry then drops the old one. With twelve rows the
// thirteenth pushes out one entry only, so twelve remain: the table is not cut down to ten.
const NewHighScoreCase kNewHighScoreCases[] = {
    {"a score above all displaces the lowest and ends last",
     DefaultRows(),
     {"N", 15000},
     Join(DefaultAbove1000(), {{"N", 15000}})},
    {"a tie with the lowest removes the older entry and keeps the new one",
     DefaultRows(),
     {"N", 1000},
     Join({{"N", 1000}}, DefaultAbove1000())},
    {"a table of more than ten keeps its size",
     TwelveRows(),
     {"N", 20},
     Join(Drop(TwelveRows(), 1), {{"N", 20}})},
    {"a table of nine grows to ten",
     DefaultAbove1000(),
     {"N", 2000},
     Join({{"Player", 2000}, {"N", 2000}}, Drop(DefaultRows(), 2))},
    {"a tie in the middle of a short table stands behind the older entry",
     {{"a", 1}, {"b", 5}, {"c", 9}},
     {"N", 5},
     {{"a", 1}, {"b", 5}, {"N", 5}, {"c", 9}}},
    {"a one-entry table keeps both", {{"a", 10}}, {"N", 20}, {{"a", 10}, {"N", 20}}},
    {"an empty table keeps the new entry", {}, {"N", 5}, {{"N", 5}}},
    {"a negative tie in a short table stands behind the older entry",
     {{"a", -5}, {"b", 3}},
     {"N", -5},
     {{"a", -5}, {"N", -5}, {"b", 3}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NewHighScoreCase; without it a failing case would be printed as raw bytes.
void PrintTo(const NewHighScoreCase& c, std::ostream* out) {
    *out << c.rule;
}

class NewHighScore : public testing::TestWithParam<NewHighScoreCase> {};

TEST_P(NewHighScore, TheTableFillsUpToTenThenKeepsItsSize) {
    const NewHighScoreCase& c = GetParam();
    CHighScores table;
    Fill(table, c.before);
    // A precondition of each case, not a result: a score equal to the lowest is still allowed, and
    // an empty table lets any score through.
    ASSERT_GE(c.added.score, table.LowestScore()) << "the flow offers the name entry only then";

    table.AddHighScore(c.added.name, c.added.score);

    EXPECT_EQ(Ascending(table), c.after) << c.rule;
    // The size expected: 9 entries give max(9, min(10, 10)) = 10, 10 stay 10, and 12 give max(12,
    // min(13, 10)) = 12.
    EXPECT_EQ(table.GetCount(),
              std::max(c.before.size(), std::min<std::size_t>(c.before.size() + 1, 10)));
}

INSTANTIATE_TEST_SUITE_P(CHighScores, NewHighScore, testing::ValuesIn(kNewHighScoreCases),
                         ReadableName());

TEST(CHighScores, DefaultTableListsFrom10000DownTo1000AllPlayer) {
    CHighScores table;
    Fill(table, DefaultRows());
    table.Sort();

    EXPECT_EQ(table.LowestScore(), 1000);
    std::vector<Row> expected = DefaultRows();
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Descending(table), expected);
    EXPECT_EQ(table.GetCount(), 10u);
}

TEST(CHighScores, AddAppendsWithoutSorting) {
    CHighScores table;
    table.Add("high", 50);
    table.Add("low", 10);
    EXPECT_EQ(Ascending(table), (std::vector<Row>{{"high", 50}, {"low", 10}}));
}

TEST(CHighScores, EqualScoresKeepTheirOrderAndListLaterAboveEarlier) {
    CHighScores table;
    Fill(table, {{"a", 5}, {"b", 3}, {"c", 5}, {"d", 3}, {"e", 5}});
    table.Sort();

    EXPECT_EQ(Ascending(table),
              (std::vector<Row>{{"b", 3}, {"d", 3}, {"a", 5}, {"c", 5}, {"e", 5}}));
    // The exact reverse of the sorted order, so among the three fives "e", which was added last,
    // comes first.
    EXPECT_EQ(Descending(table),
              (std::vector<Row>{{"e", 5}, {"c", 5}, {"a", 5}, {"d", 3}, {"b", 3}}));
}

TEST(CHighScores, ScoresCompareAsSignedIntegers) {
    CHighScores table;
    // Both ends of the range are present: comparing by subtraction would overflow on them, and an
    // unsigned comparison would put the negative scores above kMax.
    Fill(table, {{"max", kMax}, {"zero", 0}, {"min", kMin}, {"minus five", -5}, {"three", 3}});
    table.Sort();
    EXPECT_EQ(Ascending(table),
              (std::vector<Row>{
                  {"min", kMin}, {"minus five", -5}, {"zero", 0}, {"three", 3}, {"max", kMax}}));

    CHighScores pair;
    // Read as unsigned, -5 would be the larger of the two and the lowest would come out as 3.
    Fill(pair, {{"a", 3}, {"b", -5}});
    EXPECT_EQ(pair.LowestScore(), -5);
}

TEST(CHighScores, LowestScoreDoesNotRelyOnTheOrder) {
    CHighScores table;
    // The lowest stands in the middle, so taking the first or the last entry would give a wrong
    // answer.
    Fill(table, {{"a", 5}, {"b", 2}, {"c", 9}});
    EXPECT_EQ(table.LowestScore(), 2);
}

TEST(CHighScores, SortOfAnOrderedTableChangesNothing) {
    CHighScores table;
    const std::vector<Row> rows = {{"a", -1}, {"b", 0}, {"c", 0}, {"d", 7}, {"e", 7}, {"f", 8}};
    Fill(table, rows);
    table.Sort();
    EXPECT_EQ(Ascending(table), rows);
}

TEST(CHighScores, SortRelinksTheEntriesThemselves) {
    CHighScores table;
    Fill(table, {{"c", 30}, {"a", 10}, {"d", 40}, {"b", 20}});
    // Keyed by address, to tell relinking from swapping contents: if Sort exchanged names and
    // scores, the object that held "c", 30 would hold another row afterwards and the maps would
    // differ. The addresses stay comparable because the table keeps its entries alive throughout.
    std::map<const CScoreEntry*, Row> before;
    for (const CScoreEntry& entry : table) {
        before[&entry] = {entry.m_name, entry.m_score};
    }

    table.Sort();

    std::map<const CScoreEntry*, Row> after;
    for (const CScoreEntry& entry : table) {
        after[&entry] = {entry.m_name, entry.m_score};
    }
    EXPECT_EQ(after, before) << "every entry is the same object, holding the same name and score";
    EXPECT_EQ(table.LowestScore(), 10);
    EXPECT_EQ(table.begin()->m_name, "a");
}

// The stable order of std::stable_sort on (score, arrival) is the reference; the scores come
// from a small range so that ties are common, and the lengths cover odd and even splits.
TEST(CHighScores, SortAgreesWithAStableReferenceSort) {
    // A fixed start makes each run sort the same rows, so a failure can be repeated. The
    // arithmetic is unsigned and wraps without undefined behaviour.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Takes the upper bits, as the low bits of such a generator repeat after short periods.
        // The remainder 0 to 6 becomes a score from -3 to 3, so eight or more rows must contain a
        // tie.
        return static_cast<int>((state >> 16) % 7) - 3;
    };
    for (int length = 0; length <= 40; ++length) {
        std::vector<Row> rows;
        for (int i = 0; i < length; ++i) {
            // The name is the row's place of arrival, which makes rows with equal scores
            // distinguishable; without it a sort that swapped ties would pass.
            rows.push_back({std::to_string(i), next()});
        }
        CHighScores table;
        Fill(table, rows);
        table.Sort();

        std::vector<Row> expected = rows;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Row& a, const Row& b) { return a.score < b.score; });
        EXPECT_EQ(Ascending(table), expected) << "length " << length;
    }
}

TEST(CHighScores, EmptyTableNeverFails) {
    CHighScores table;
    EXPECT_EQ(table.LowestScore(), kMin) << "any score qualifies";
    // Sorting and removing must both do nothing here, as there is no first entry to work on.
    table.Sort();
    table.RemoveLowest();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_EQ(table.rbegin(), table.rend());
}

TEST(CHighScores, NamesAreStoredWholeAndUnchanged) {
    // Nine bytes include the literal's own closing zero, so the name has a zero byte at both ends.
    // Code that treated it as a C string would store an empty name.
    const std::string bytes("\0\xFF\x80 caf\xE9", 9);
    const std::string longName(100000, 'x');
    CHighScores table;
    Fill(table, {{"", 1}, {bytes, 2}, {longName, 3}});
    table.Sort();
    EXPECT_EQ(Ascending(table), (std::vector<Row>{{"", 1}, {bytes, 2}, {longName, 3}}));
}

} // namespace
