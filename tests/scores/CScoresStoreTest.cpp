#include "app/CScoresStore.h"

#include "ScoresTestData.h"
#include "scores/CHighScores.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/CanCreateFileIn.h"
#include "tests/support/FileContents.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

class CScoresStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    std::string Dir() const { return m_temp.path().toStdString(); }
    std::string File() const { return Dir() + "/scores.dat"; }

    // A saved file with a table that differs from the defaults, to tell old from new.
    Bytes SaveOldFile() {
        CHighScores table;
        Fill(table, {{"old", 123}});
        EXPECT_TRUE(CScoresStore::SaveScores(Dir(), 1, 0, table));
        return ReadAll(File());
    }

    // A table whose file is about 10 kB.
    static void FillLarge(CHighScores& table) {
        Fill(table, DefaultRows());
        table.Add(std::string(10000, 'w'), 20000);
    }

    QTemporaryDir m_temp;
};

TEST_F(CScoresStoreTest, PathAlwaysAddsTheSeparator) {
    EXPECT_EQ(CScoresStore::Path("/home/ada/zorvik"), "/home/ada/zorvik/scores.dat");
    EXPECT_EQ(CScoresStore::Path("/"), "//scores.dat");
    EXPECT_EQ(CScoresStore::Path("/tmp/"), "/tmp//scores.dat");
}

TEST_F(CScoresStoreTest, WithoutAFileTheDefaultsApplyAndAreSavedAsThe122ByteExample) {
    int displayMode = -1;
    int soundOn = -1;
    CHighScores table;
    CScoresStore::LoadScores(Dir(), displayMode, soundOn, table);
    EXPECT_EQ(displayMode, 0);
    EXPECT_EQ(soundOn, 1);
    EXPECT_EQ(Ascending(table), DefaultRows());

    ASSERT_TRUE(CScoresStore::SaveScores(Dir(), displayMode, soundOn, table));
    EXPECT_EQ(ReadAll(File()), DefaultFileBytes());
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"scores.dat"});
}

TEST_F(CScoresStoreTest, ASavedFileLoadsBackUnchanged) {
    const std::vector<Row> rows = {
        {"", -5}, {"tie a", 0}, {"tie b", 0}, {std::string(300, 'n'), 9}};
    CHighScores saved;
    Fill(saved, rows);
    ASSERT_TRUE(CScoresStore::SaveScores(Dir(), 7, 0, saved));

    int displayMode = -1;
    int soundOn = -1;
    CHighScores loaded;
    CScoresStore::LoadScores(Dir(), displayMode, soundOn, loaded);
    EXPECT_EQ(displayMode, 7);
    EXPECT_EQ(soundOn, 0);
    EXPECT_EQ(Ascending(loaded), rows);
}

TEST_F(CScoresStoreTest, ASaveReplacesALongerFileAndTakesTheNewLength) {
    CHighScores large;
    FillLarge(large);
    ASSERT_TRUE(CScoresStore::SaveScores(Dir(), 0, 1, large));
    ASSERT_GT(ReadAll(File()).size(), 10000u);

    CHighScores table;
    Fill(table, DefaultRows());
    ASSERT_TRUE(CScoresStore::SaveScores(Dir(), 0, 1, table));
    EXPECT_EQ(ReadAll(File()), DefaultFileBytes()) << "no bytes of the old file remain";
}

TEST_F(CScoresStoreTest, AFileThatCannotBeReadGivesTheDefaults) {
    fs::create_directory(File()); // "scores.dat" is a directory: it opens as no file can
    int displayMode = -1;
    int soundOn = -1;
    CHighScores table;
    CScoresStore::LoadScores(Dir(), displayMode, soundOn, table);
    EXPECT_EQ(displayMode, 0);
    EXPECT_EQ(soundOn, 1);
    EXPECT_EQ(Ascending(table), DefaultRows());
}

// Fails for every user, root included: the start directory is a regular file.
TEST_F(CScoresStoreTest, ASaveIntoAPathThatIsNoDirectoryFails) {
    const std::string notDir = Dir() + "/plain";
    const Bytes content = {'k', 'e', 'e', 'p'};
    WriteAll(notDir, content);

    CHighScores table;
    Fill(table, DefaultRows());
    EXPECT_FALSE(CScoresStore::SaveScores(notDir, 0, 1, table));
    EXPECT_EQ(CScoresStore::Path(notDir), notDir + "/scores.dat") << "the text of the message";
    EXPECT_EQ(ReadAll(notDir), content);
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"plain"});
}

TEST_F(CScoresStoreTest, ASaveThatFailsWhileWritingLeavesTheOldFileWhole) {
    const Bytes old = SaveOldFile();
    CHighScores large;
    FillLarge(large);

    bool saved = true;
    {
        CFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        saved = CScoresStore::SaveScores(Dir(), 0, 1, large);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(File()), old);
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"scores.dat"}) << "no temporary file stays";
}

// A directory and a file without write permission; root is refused them too, without its
// override. (A writable file there is rewritten in place: tests/platform/CAtomicFileTest.)
TEST_F(CScoresStoreTest, ASaveOfAReadOnlyFileInAReadOnlyDirectoryFails) {
    const Bytes old = SaveOldFile();
    fs::permissions(File(), fs::perms::owner_read);
    fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec);
    const CWithoutDacOverride asOtherUsers;
    if (CanCreateFileIn(Dir())) {
        fs::permissions(Dir(), fs::perms::owner_all);
        GTEST_SKIP() << "this user writes into read-only directories; the file-size case covers it";
    }

    CHighScores table;
    Fill(table, DefaultRows());
    const bool saved = CScoresStore::SaveScores(Dir(), 0, 1, table);
    fs::permissions(Dir(), fs::perms::owner_all);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(File()), old);
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"scores.dat"});
}

} // namespace
