#include "scores/CScoresStore.h"

#include "ScoresTestData.h"
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/CanCreateFileIn.h"
#include "tests/support/FileContents.h"
#include "tests/support/ReadableName.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
// override. (A writable file there is rewritten in place: tests/system/CAtomicFileTest.)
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

// The read stops at the first mebibyte; the longest table the game can write fits: ten names
// as long as the name field takes (32767 characters), each of three bytes in UTF-8.
TEST_F(CScoresStoreTest, TheLongestTableTheGameWritesLoadsBackWhole) {
    std::string longest;
    for (int i = 0; i < 32767; ++i) {
        longest += "\xe2\x82\xac";
    }
    CHighScores saved;
    for (int i = 0; i < 10; ++i) {
        saved.Add(longest, i);
    }
    ASSERT_TRUE(CScoresStore::SaveScores(Dir(), 0, 1, saved));
    ASSERT_LT(ReadAll(File()).size(), std::size_t{1} << 20);

    int displayMode = -1;
    int soundOn = -1;
    CHighScores loaded;
    CScoresStore::LoadScores(Dir(), displayMode, soundOn, loaded);
    ASSERT_EQ(loaded.GetCount(), 10u);
    EXPECT_EQ(loaded.begin()->m_name, longest);
    EXPECT_EQ(loaded.rbegin()->m_score, 9);
}

// The room a new name gets keeps the file within what the next start reads, whatever the table:
// a full one near the limit (its lowest entry goes, the new one comes), a short one that
// grows, an empty one. A table the reader could not take back whole is never written.
struct NameRoomCase {
    const char* name;
    std::size_t entries;  // short "Player" entries, scores 1 up
    std::size_t longName; // bytes of one more entry's name, score 100; 0: none
};

void PrintTo(const NameRoomCase& c, std::ostream* out) {
    *out << c.name;
}

// A name that makes a table of nine short entries and itself exactly the limit.
constexpr std::size_t kFillingName =
    CScoresFile::kMaxFileBytes - CScoresFile::kHeaderSize - 9 * 11 - (7 + 4);

const NameRoomCase kNameRooms[] = {
    {"FullTableOfExactlyTheLimit", 9, kFillingName},
    {"ShortTableNearTheLimit", 5, kFillingName},
    {"DefaultTable", 10, 0},
    {"EmptyTable", 0, 0},
};

class CScoresStoreNameRoomTest : public CScoresStoreTest,
                                 public testing::WithParamInterface<NameRoomCase> {};

TEST_P(CScoresStoreNameRoomTest, ANameOfAllTheRoomSavesAndLoadsBackWhole) {
    const NameRoomCase& c = GetParam();
    CHighScores table;
    for (std::size_t i = 1; i <= c.entries; ++i) {
        table.Add("Player", static_cast<int>(i));
    }
    if (c.longName > 0) {
        table.Add(std::string(c.longName, 'w'), 100);
    }
    table.Sort();
    ASSERT_LE(CScoresFile::Encode(0, 1, table).size(), CScoresFile::kMaxFileBytes);

    const std::size_t room = CScoresFile::NameRoom(table);
    const std::string name(room, 'n');
    table.AddHighScore(name, 200);
    ASSERT_TRUE(CScoresStore::SaveScores(Dir(), 0, 1, table));
    int displayMode = -1;
    int soundOn = -1;
    CHighScores loaded;
    EXPECT_TRUE(CScoresStore::LoadScores(Dir(), displayMode, soundOn, loaded));
    EXPECT_EQ(Ascending(loaded), Ascending(table));
    EXPECT_EQ(loaded.rbegin()->m_name, name);

    // A few bytes more than the room could go over the limit: that table is never written.
    const Bytes saved = ReadAll(File());
    table.Add(std::string(CScoresFile::kMaxFileBytes - saved.size() + 1, 'x'), 300);
    EXPECT_FALSE(CScoresStore::SaveScores(Dir(), 0, 1, table));
    EXPECT_EQ(ReadAll(File()), saved);
}

INSTANTIATE_TEST_SUITE_P(Tables, CScoresStoreNameRoomTest, testing::ValuesIn(kNameRooms),
                         ReadableName());

// Something under the name that could not be read at start: the load says so, so that the
// defaults it gave are never saved over it. A missing file, or one read, may be written.
TEST_F(CScoresStoreTest, TheLoadTellsWhetherASaveMayReplaceTheFile) {
    struct Case {
        const char* name;
        std::function<bool()> make;
        bool writable;
    };
    const Case cases[] = {
        {"missing", [] { return true; }, true},
        {"read", [this] { return !SaveOldFile().empty(); }, true},
        {"too short to hold a table",
         [this] {
             WriteAll(File(), {1, 2, 3});
             return true;
         },
         true},
        {"a directory", [this] { return fs::create_directory(File()); }, false},
        {"write-only",
         [this] {
             SaveOldFile();
             fs::permissions(File(), fs::perms::owner_write);
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(File());
        ASSERT_TRUE(c.make());
        int displayMode = -1;
        int soundOn = -1;
        CHighScores table;
        bool writable = true;
        {
            const CWithoutDacOverride asOtherUsers(CWithoutDacOverride::Reading::Refused);
            writable = CScoresStore::LoadScores(Dir(), displayMode, soundOn, table);
        }
        EXPECT_EQ(writable, c.writable);
    }
}

// What may stand under the name "scores.dat" in a player's (or a shared) directory. Nothing of
// it blocks or fills the memory; only a regular file, or the user's own link to the user's own
// regular file, is read or written; nothing else is written, through a link or beside it.
struct OddFileCase {
    const char* name;
    // Makes what stands at `file`; `victim` is a regular file elsewhere holding the old table.
    std::function<bool(const std::string& file, const std::string& victim)> make;
    bool loads;         // the old table loads, else the defaults
    bool saves;         // the save succeeds
    bool victimWritten; // the save went to the victim (through the user's own link)
};

void PrintTo(const OddFileCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs `command` as the unprivileged user "nobody"; false when that cannot be done here.
bool AsNobody(const std::string& command) {
    if (::geteuid() != 0 || !::getpwnam("nobody")) {
        return false;
    }
    return std::system(("runuser -u nobody -- sh -c '" + command + "'").c_str()) == 0;
}

bool ChownToNobody(const std::string& path) {
    const passwd* nobody = ::getpwnam("nobody");
    return ::geteuid() == 0 && nobody && ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

const OddFileCase kOddFiles[] = {
    {"Fifo", [](const auto& f, const auto&) { return ::mkfifo(f.c_str(), 0600) == 0; }, false,
     false, false},
    {"Directory", [](const auto& f, const auto&) { return fs::create_directory(f); }, false, false,
     false},
    {"LinkToDevZero",
     [](const auto& f, const auto&) { return ::symlink("/dev/zero", f.c_str()) == 0; }, false,
     false, false},
    // A FIFO stands for /dev/null here: a link to something that is no regular file.
    {"LinkToAFifo",
     [](const auto& f, const auto& v) {
         const std::string fifo = fs::path(v).parent_path() / "fifo";
         return ::mkfifo(fifo.c_str(), 0600) == 0 && ::symlink(fifo.c_str(), f.c_str()) == 0;
     },
     false, false, false},
    {"DanglingLinkIntoAnotherDirectory",
     [](const auto& f, const auto& v) {
         const std::string missing = fs::path(v).parent_path() / "made-by-the-save";
         return ::symlink(missing.c_str(), f.c_str()) == 0;
     },
     false, false, false},
    {"OwnLinkToOwnFile",
     [](const auto& f, const auto& v) { return ::symlink(v.c_str(), f.c_str()) == 0; }, true, true,
     true},
    // The shared directory's attack: another user links the name to a file of this user's.
    {"LinkPlantedByAnotherUser",
     [](const auto& f, const auto& v) { return AsNobody("ln -s " + v + " " + f); }, false, false,
     false},
    {"OwnLinkToAnotherUsersFile",
     [](const auto& f, const auto& v) {
         return ChownToNobody(v) && ::symlink(v.c_str(), f.c_str()) == 0;
     },
     false, false, false},
    // Read up to its first mebibyte, which holds the whole table; the save replaces it.
    {"TwoGigabytesSparse",
     [](const auto& f, const auto& v) {
         fs::copy_file(v, f);
         return ::truncate(f.c_str(), off_t{2} << 30) == 0;
     },
     true, true, false},
};

class CScoresStoreOddFileTest : public testing::TestWithParam<OddFileCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_start.isValid() && m_elsewhere.isValid());
        // Shared and sticky like /tmp, so that another user can plant a name in it.
        fs::permissions(Start(), fs::perms::all | fs::perms::sticky_bit);
        fs::permissions(m_elsewhere.path().toStdString(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        CHighScores table;
        Fill(table, {{"old", 123}});
        ASSERT_TRUE(CScoresStore::SaveScores(m_elsewhere.path().toStdString(), 1, 0, table));
        m_old = ReadAll(Victim());
    }

    std::string Start() const { return m_start.path().toStdString(); }
    std::string File() const { return Start() + "/scores.dat"; }
    std::string Victim() const { return m_elsewhere.path().toStdString() + "/scores.dat"; }

    QTemporaryDir m_start;
    QTemporaryDir m_elsewhere;
    Bytes m_old;
};

TEST_P(CScoresStoreOddFileTest, OnlyTheUsersOwnRegularFileIsReadOrWritten) {
    const OddFileCase& c = GetParam();
    if (!c.make(File(), Victim())) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    const auto before = fs::symlink_status(File()).type();
    const std::vector<std::string> elsewhere = Listing(m_elsewhere.path().toStdString());

    int displayMode = -1;
    int soundOn = -1;
    CHighScores table;
    CScoresStore::LoadScores(Start(), displayMode, soundOn, table);
    EXPECT_EQ(displayMode, c.loads ? 1 : 0);
    EXPECT_EQ(table.GetCount(), c.loads ? 1u : 10u);

    CHighScores saved;
    Fill(saved, DefaultRows());
    EXPECT_EQ(CScoresStore::SaveScores(Start(), 0, 1, saved), c.saves);
    EXPECT_EQ(ReadAll(Victim()), c.victimWritten ? DefaultFileBytes() : m_old);
    EXPECT_EQ(Listing(m_elsewhere.path().toStdString()), elsewhere) << "nothing made beside it";
    if (c.saves && !c.victimWritten) {
        EXPECT_EQ(ReadAll(File()), DefaultFileBytes());
    } else {
        EXPECT_EQ(fs::symlink_status(File()).type(), before) << "what stood there stays";
        EXPECT_EQ(Listing(Start()), std::vector<std::string>{"scores.dat"});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CScoresStoreOddFileTest, testing::ValuesIn(kOddFiles),
                         ReadableName());

} // namespace
