/*
 * Checks the two ways to get a text by its id: LoadResourceString returns it as stored, with "%d"
 * still in it, and FormatResourceString puts a score in that place.
 */
#include "res/StringTable.h"

#include "res/resource.h"

#include <gtest/gtest.h>

// The two messages are formats with one "%d" for the score and CR LF line breaks.
TEST(StringTable, NotEnoughShowsTheScoreOnItsFirstLine) {
    EXPECT_EQ(FormatResourceString(IDS_NOT_ENOUGH, 0).toStdString(),
              "0 Points\r\n\r\nYour score is not enough to gain a position on the high score "
              "table.\r\n\r\nBetter luck next time.");
}

TEST(StringTable, NewHighScoreShowsNegativeAndLargeScores) {
    const char* rest =
        " Points\r\n\r\nCongratulations, you have a new high score!\r\n\r\nPlease enter your name:";
    EXPECT_EQ(FormatResourceString(IDS_NEW_HIGH_SCORE, -7).toStdString(), std::string("-7") + rest);
    // The largest 32-bit int: all ten digits must appear, neither cut nor wrapped.
    EXPECT_EQ(FormatResourceString(IDS_NEW_HIGH_SCORE, 2147483647).toStdString(),
              std::string("2147483647") + rest);
}

TEST(StringTable, StoredTextKeepsItsFormat) {
    EXPECT_TRUE(LoadResourceString(IDS_NOT_ENOUGH).startsWith(QStringLiteral("%d Points\r\n")));
}

TEST(StringTable, UnknownIdIsEmpty) {
    // An id without a text gives an empty string, and formatting a score into it adds nothing.
    EXPECT_TRUE(LoadResourceString(999).isEmpty());
    EXPECT_TRUE(FormatResourceString(999, 5).isEmpty());
}
