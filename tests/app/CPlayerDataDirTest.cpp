// The player's data directory that the installed game runs in: where it is, what the launcher
// puts there at each start, and when it refuses to start.
#include "app/CPlayerDataDir.h"

#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/ReadableName.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// One pair of environment values and the path that Locate must make of them. An empty `expected`
// becomes an empty fs::path, the answer when neither value gives a usable base.
struct LocateCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the bytes of the case instead of its name.
void PrintTo(const LocateCase& c, std::ostream* out) {
    *out << c.name;
}

class LocateTest : public testing::TestWithParam<LocateCase> {};

// The two values go in as arguments, so no case has to change the environment of the test process.
TEST_P(LocateTest, theDataDirectoryFollowsTheBaseDirectoryRules) {
    const LocateCase& c = GetParam();
    EXPECT_EQ(CPlayerDataDir::Locate(c.xdgDataHome, c.home), fs::path(c.expected));
}

// An absolute base wins and only gets the game's name appended: "/data" gives "/data/zorvik", with
// or without a home. Otherwise an absolute home gets ".local/share/zorvik". A home of "home" is
// relative and counts as none, so the answer is empty.
INSTANTIATE_TEST_SUITE_P(
    Variables, LocateTest,
    testing::Values(LocateCase{"AbsoluteBase", "/data", "/home/ann", "/data/zorvik"},
                    LocateCase{"EmptyBase", "", "/home/ann", "/home/ann/.local/share/zorvik"},
                    // A relative base is ignored, as the standard says.
                    LocateCase{"RelativeBase", "data", "/home/ann",
                               "/home/ann/.local/share/zorvik"},
                    LocateCase{"BaseWithoutHome", "/data", "", "/data/zorvik"},
                    LocateCase{"Neither", "", "", ""}, LocateCase{"RelativeHome", "", "home", ""}),
    ReadableName());

// The stream is a temporary, closed at the end of the statement, so the text can be read back on
// the next line. An existing file is truncated, and a link is written through to its target. The
// parent directory has to exist, as ofstream makes none.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Reads through links, so a name in the data directory gives the text of the installed copy behind
// it. A name that cannot be opened, such as a dangling link, gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An installed copy of the game's files and a home for the player, in a fresh directory.
class PrepareTest : public testing::Test {
protected:
    // Lays out the installed files but leaves m_dataDir unmade, so that a test can see Prepare
    // create it. Tests that need something there beforehand make the directory themselves.
    void SetUp() override {
        // The random number keeps runs at the same time apart, and the test's name tells whose
        // directory it is.
        m_root = fs::temp_directory_path() /
                 ("zorvik-player-dir-" + std::to_string(std::random_device()()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        m_installed = m_root / "share" / "zorvik";
        m_dataDir = m_root / "home" / ".local" / "share" / "zorvik";
        fs::create_directories(m_installed / "audio");
        WriteFile(m_installed / "help.htm", "help 1");
        WriteFile(m_installed / "audio" / "pop.wav", "pop 1");
        WriteFile(m_installed / "audio" / "bing.wav", "bing 1");
    }
    void TearDown() override {
        std::error_code ignored;
        // One test takes the write permission from m_dataDir, and without it remove_all could not
        // delete the entries inside. In tests that never had the directory this call fails, which
        // the error code absorbs instead of an exception.
        fs::permissions(m_dataDir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
    fs::path m_installed;
    fs::path m_dataDir;
};

TEST_F(PrepareTest, aFirstStartMakesTheDirectoryWithLinksToTheInstalledFiles) {
    ASSERT_EQ(CPlayerDataDir::Prepare(m_dataDir, m_installed), "");
    for (const char* name : {"help.htm", "audio/pop.wav", "audio/bing.wav"}) {
        // This holds for the sounds only if "audio" is a real directory in m_dataDir. Were "audio"
        // itself a link, "audio/pop.wav" would lead to a plain file.
        EXPECT_TRUE(fs::is_symlink(m_dataDir / name)) << name;
        EXPECT_EQ(fs::read_symlink(m_dataDir / name), m_installed / name) << name;
    }
    EXPECT_EQ(ReadFile(m_dataDir / "audio" / "pop.wav"), "pop 1");
}

TEST_F(PrepareTest, theHelpPagesTranslationsAreLinkedToo) {
    WriteFile(m_installed / "help.de.htm", "Hilfe");
    WriteFile(m_installed / "help.pt_BR.htm", "ajuda");
    // Starts with "help" and ends in ".htm" like a translation, but has no dot after "help", so a
    // pattern as loose as "help*.htm" would wrongly take it.
    WriteFile(m_installed / "helper.htm", "not a help page");
    ASSERT_EQ(CPlayerDataDir::Prepare(m_dataDir, m_installed), "");
    for (const char* name : {"help.de.htm", "help.pt_BR.htm"}) {
        EXPECT_TRUE(fs::is_symlink(m_dataDir / name)) << name;
        EXPECT_EQ(fs::read_symlink(m_dataDir / name), m_installed / name) << name;
    }
    // symlink_status looks at the name itself, so even a dangling link would count as present
    // here.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dataDir / "helper.htm")));
    EXPECT_EQ(ReadFile(m_dataDir / "help.de.htm"), "Hilfe");
}

TEST_F(PrepareTest, aLaterStartRenewsTheLinksAndKeepsTheScores) {
    // Links of an older install in another prefix, gone meanwhile.
    const fs::path old = m_root / "old-prefix" / "share" / "zorvik";
    fs::create_directories(m_dataDir / "audio");
    fs::create_symlink(old / "help.htm", m_dataDir / "help.htm");
    // No old link is made for bing.wav, so Prepare has both to renew links and to add a lacking
    // one.
    fs::create_symlink(old / "audio" / "pop.wav", m_dataDir / "audio" / "pop.wav");
    WriteFile(m_dataDir / "scores.dat", "scores");

    ASSERT_EQ(CPlayerDataDir::Prepare(m_dataDir, m_installed), "");
    // Written after Prepare: the new text can show in the data directory only through a link, not
    // through a copy.
    WriteFile(m_installed / "help.htm", "help 2");

    EXPECT_EQ(ReadFile(m_dataDir / "help.htm"), "help 2");
    EXPECT_EQ(ReadFile(m_dataDir / "audio" / "pop.wav"), "pop 1");
    EXPECT_EQ(ReadFile(m_dataDir / "scores.dat"), "scores");
    // The three are help.htm, audio and scores.dat, and the two below are pop.wav and bing.wav.
    // The counts show that renewing leaves no extra names behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dataDir), fs::directory_iterator()), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dataDir / "audio"), fs::directory_iterator()),
              2);
}

// What the player put in the data directory is theirs: used as it is, never replaced, removed
// or written through. Only the names where nothing stands get links.
struct PlayersOwnCase {
    const char* name;
    // Runs once the data directory exists and before Prepare. `root` is for things outside the
    // data directory that links may lead to.
    std::function<void(const fs::path& dataDir, const fs::path& root)> make;
    // The names whose kind and content (or link target) must stay as made.
    std::vector<std::string> kept;
    // The names that end up as links to the installed copies.
    std::vector<std::string> linked;
};

void PrintTo(const PlayersOwnCase& c, std::ostream* out) {
    *out << c.name;
}

// A snapshot of a name: its kind, and its content or link target.
std::string Describe(const fs::path& path) {
    // The status is that of the name itself, not of what a link leads to. A link is therefore
    // described by its target, even when that target does not exist.
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) {
        return "link to " + fs::read_symlink(path).string();
    }
    if (fs::is_directory(status)) {
        std::string names = "directory:";
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            // The contents are part of the text, so an added, removed or rewritten file changes
            // it: a directory with one sound gives "directory: pop.wav=my pop".
            names += " " + entry.path().filename().string() + "=" + ReadFile(entry.path());
        }
        return names;
    }
    return fs::exists(status) ? "file: " + ReadFile(path) : "nothing";
}

// The parameter comes in through WithParamInterface because PrepareTest already derives from
// testing::Test, and TestWithParam would bring in a second Test base.
class PlayersOwnTest : public PrepareTest, public testing::WithParamInterface<PlayersOwnCase> {};

TEST_P(PlayersOwnTest, thePlayersFilesStayAndOnlyFreeNamesGetLinks) {
    const PlayersOwnCase& c = GetParam();
    fs::create_directories(m_dataDir);
    c.make(m_dataDir, m_root);
    std::vector<std::string> before;
    for (const std::string& name : c.kept) {
        before.push_back(Describe(m_dataDir / name));
    }
    // Taken in every case. Where the case makes no Music directory this is "nothing", and has to
    // stay so.
    const std::string music = Describe(m_root / "Music");

    // Things of the player's own in the way are no failure: Prepare still has to return the empty
    // string.
    ASSERT_EQ(CPlayerDataDir::Prepare(m_dataDir, m_installed), "");
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
        EXPECT_EQ(Describe(m_dataDir / c.kept[i]), before[i]) << c.kept[i];
    }
    for (const std::string& name : c.linked) {
        EXPECT_EQ(Describe(m_dataDir / name), "link to " + (m_installed / name).string()) << name;
    }
    EXPECT_EQ(Describe(m_root / "Music"), music) << "nothing written through a link";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayersOwnTest,
    testing::Values(PlayersOwnCase{"HelpPageOfTheirOwn",
                                   [](const fs::path& d, const fs::path&) {
                                       WriteFile(d / "help.htm", "mine");
                                   },
                                   {"help.htm"},
                                   {"audio/pop.wav", "audio/bing.wav"}},
                    PlayersOwnCase{"SoundOfTheirOwn",
                                   [](const fs::path& d, const fs::path&) {
                                       fs::create_directory(d / "audio");
                                       WriteFile(d / "audio" / "pop.wav", "my pop");
                                   },
                                   {"audio/pop.wav"},
                                   {"help.htm", "audio/bing.wav"}},
                    PlayersOwnCase{"LinkToAPageElsewhere",
                                   [](const fs::path& d, const fs::path& r) {
                                       // The target is never made, so this link dangles like those
                                       // of the older install in the test above, yet it must stay.
                                       // Dangling alone does not make a link one to renew.
                                       fs::create_symlink(r / "notes" / "help.htm", d / "help.htm");
                                   },
                                   {"help.htm"},
                                   {"audio/pop.wav"}},
                    PlayersOwnCase{"AudioLinkedToTheirMusic",
                                   [](const fs::path& d, const fs::path& r) {
                                       fs::create_directory(r / "Music");
                                       WriteFile(r / "Music" / "pop.wav", "my pop");
                                       // Here "audio/pop.wav" is reached through the link. A link
                                       // for the lacking bing.wav would land in the player's Music
                                       // directory, which the snapshot of Music would show.
                                       fs::create_directory_symlink(r / "Music", d / "audio");
                                   },
                                   {"audio", "audio/pop.wav"},
                                   {"help.htm"}},
                    PlayersOwnCase{
                        "AudioAFile",
                        [](const fs::path& d, const fs::path&) { WriteFile(d / "audio", "x"); },
                        {"audio"},
                        {"help.htm"}},
                    PlayersOwnCase{"HelpPageADirectory",
                                   [](const fs::path& d, const fs::path&) {
                                       fs::create_directory(d / "help.htm");
                                   },
                                   {"help.htm"},
                                   {"audio/pop.wav"}}),
    ReadableName());

TEST_F(PrepareTest, aDirectoryThatCannotBeMadeIsReportedWithItsPath) {
    // A path below a regular file cannot be made by any user, so this needs no change of
    // permissions.
    WriteFile(m_root / "file", "");
    const fs::path underAFile = m_root / "file" / "share" / "zorvik";
    const std::string problem = CPlayerDataDir::Prepare(underAFile, m_installed);
    EXPECT_NE(problem.find(underAFile.string()), std::string::npos) << problem;
}

TEST_F(PrepareTest, aDirectoryThatTakesNoNewFilesIsRefused) {
    fs::create_directories(m_dataDir / "audio");
    // Names in the directory can still be listed and looked up, but none can be added. "audio" was
    // made before, as it could not be made now.
    fs::permissions(m_dataDir, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold back a process with the capability CAP_DAC_OVERRIDE, as root
    // has. The object therefore has to exist before Prepare is called and stay until it returns.
    const CWithoutDacOverride asOtherUsers;
    const std::string problem = CPlayerDataDir::Prepare(m_dataDir, m_installed);
    EXPECT_NE(problem.find((m_dataDir / "help.htm").string()), std::string::npos) << problem;
}

TEST_F(PrepareTest, noDirectoryAtAllIsRefused) {
    // The empty path is what Locate gives when no base is usable, so its result can be passed on
    // unchecked and is refused here.
    EXPECT_NE(CPlayerDataDir::Prepare(fs::path(), m_installed), "");
}

} // namespace
