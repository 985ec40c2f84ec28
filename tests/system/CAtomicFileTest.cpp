#include "system/CAtomicFile.h"

#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CScratchDir.h"
#include "tests/support/CSmallTmpfs.h"
#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/FileContents.h"
#include "tests/support/ReadableName.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

const Bytes kOld(300, 'o');
const Bytes kNew = {'n', 'e', 'w'};

ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class CAtomicFileTest : public testing::Test {
protected:
    std::string Dir() const { return m_dir.Path().string(); }
    std::string File() const { return Dir() + "/scores.dat"; }

    CScratchDir m_dir;
};

TEST_F(CAtomicFileTest, AWritableDirectoryGetsANewFileAndTheOldOneIsNeverWrittenOver) {
    WriteAll(File(), kOld);
    const std::string link = Dir() + "/old";
    fs::create_hard_link(File(), link); // sees whatever happens to the old file's bytes
    const ino_t before = Inode(File());

    ASSERT_TRUE(CAtomicFile::Write(File(), kNew));
    EXPECT_EQ(ReadAll(File()), kNew);
    EXPECT_NE(Inode(File()), before) << "replaced, not rewritten";
    EXPECT_EQ(ReadAll(link), kOld);
}

// Without a temporary file beside it, a writable file is rewritten in place and takes the new
// length; a file that cannot be written fails and stays, and none is created.
TEST_F(CAtomicFileTest, AReadOnlyDirectoryRewritesOnlyAWritableFileInPlace) {
    struct Case {
        const char* name;
        std::optional<fs::perms> file; // none: no file
        bool saved;
    };
    const Case cases[] = {
        {"writable file", fs::perms::owner_read | fs::perms::owner_write, true},
        {"read-only file", fs::perms::owner_read, false},
        {"no file", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dir.MakeWritable();
        fs::remove(File());
        if (c.file) {
            WriteAll(File(), kOld);
            fs::permissions(File(), *c.file);
        }
        const std::vector<std::string> before = Listing(Dir());
        if (!m_dir.MakeReadOnly()) {
            GTEST_SKIP() << "this user writes into read-only directories";
        }
        const ino_t inode = Inode(File());

        EXPECT_EQ(CAtomicFile::Write(File(), kNew), c.saved);
        EXPECT_EQ(Listing(Dir()), before) << "no temporary file stays, none is made";
        if (c.saved) {
            EXPECT_EQ(ReadAll(File()), kNew) << "new content and new length";
            EXPECT_EQ(Inode(File()), inode);
        } else if (c.file) {
            EXPECT_EQ(ReadAll(File()), kOld);
        }
    }
}

// The replacement is a new file: it takes the old one's permissions, or the umask's for a
// file that was not there.
TEST_F(CAtomicFileTest, AReplacementKeepsThePermissionsOfTheFileItReplaces) {
    const mode_t previous = ::umask(022);
    ASSERT_TRUE(CAtomicFile::Write(File(), kOld));
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0644));
    fs::permissions(File(), fs::perms(0640));
    ASSERT_TRUE(CAtomicFile::Write(File(), kNew));
    ::umask(previous);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0640));
    EXPECT_EQ(ReadAll(File()), kNew);
}

// A save that may not or cannot be made: the old file stays whole, same file, same bytes, and
// nothing is left beside it. The new content is longer than the old one and crosses a block,
// as a table with a new long name does. The cases that may write show the rule's other side.
struct SaveCase {
    const char* name;
    // Prepares the directory holding the old file; false where this machine cannot (not root).
    std::function<bool(class CAtomicFileSaveTest&)> make;
    bool saved;
    bool inPlace; // written into the old file itself
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class CAtomicFileSaveTest : public testing::TestWithParam<SaveCase> {
public:
    std::string Folder() const { return (m_dir.Path() / "folder").string(); }
    std::string File() const { return Folder() + "/" + m_name; }

    bool Mount(std::size_t bytes, int inodes) {
        m_fs.emplace(Folder(), bytes, inodes);
        return m_fs->Active();
    }
    bool WriteOld() {
        WriteAll(File(), kOld);
        return ReadAll(File()) == kOld;
    }
    bool Fill() const { return m_fs && m_fs->Fill(); }
    // From root too, the file's and the folder's permission bits.
    bool AsOtherUsers() {
        m_asOtherUsers.emplace();
        return true;
    }
    bool ReadOnlyFolder() {
        fs::permissions(Folder(), fs::perms(0555));
        return AsOtherUsers();
    }
    bool LimitFileSize(rlim_t bytes) {
        m_limit.emplace(bytes);
        return m_limit->Active();
    }

    std::string m_name = "scores.dat";

protected:
    void SetUp() override { fs::create_directory(Folder()); }
    void TearDown() override {
        Lift();
        m_fs.reset();
    }

public:
    // The limits go, so that the outcome can be read.
    void Lift() {
        m_limit.reset();
        m_asOtherUsers.reset();
        fs::permissions(Folder(), fs::perms::owner_all);
    }

protected:
    CScratchDir m_dir;
    std::optional<CSmallTmpfs> m_fs;
    std::optional<CWithoutDacOverride> m_asOtherUsers;
    std::optional<CFileSizeLimit> m_limit;
};

const Bytes kLonger(6000, 'l');

bool ChownToNobody(const std::string& path) {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// A small file system with room for the old file and a few more, then used up.
constexpr std::size_t kFsBytes = 64 * 1024;
constexpr int kFsInodes = 16;

const SaveCase kSaveCases[] = {
    {"OwnWritableFile", [](auto& t) { return t.WriteOld(); }, true, false},
    {"WriteProtectedOwnFile",
     [](auto& t) {
         return t.WriteOld() && ::chmod(t.File().c_str(), 0444) == 0 && t.AsOtherUsers();
     },
     false, false},
    {"AnotherUsersFile",
     [](auto& t) {
         return t.WriteOld() && ChownToNobody(t.File()) && ::chmod(t.File().c_str(), 0644) == 0 &&
                t.AsOtherUsers();
     },
     false, false},
    {"AnotherUsersUnreadableFile",
     [](auto& t) {
         return t.WriteOld() && ChownToNobody(t.File()) && ::chmod(t.File().c_str(), 0600) == 0 &&
                t.AsOtherUsers();
     },
     false, false},
    {"NoFreeBlockNorInode",
     [](auto& t) { return t.Mount(kFsBytes, kFsInodes) && t.WriteOld() && t.Fill(); }, false,
     false},
    {"NoFreeBlockNorInodeInAReadOnlyFolder",
     [](auto& t) {
         return t.Mount(kFsBytes, kFsInodes) && t.WriteOld() && t.Fill() && t.ReadOnlyFolder();
     },
     false, false},
    {"ReadOnlyFolderWithRoomToGrow", [](auto& t) { return t.WriteOld() && t.ReadOnlyFolder(); },
     true, true},
    {"FileSizeLimit", [](auto& t) { return t.WriteOld() && t.LimitFileSize(4096); }, false, false},
    {"FileSizeLimitInAReadOnlyFolder",
     [](auto& t) { return t.WriteOld() && t.ReadOnlyFolder() && t.LimitFileSize(4096); }, false,
     false},
    // The temporary name is longer than the target's: one that still fits makes it too long.
    {"TemporaryNameTooLong",
     [](auto& t) {
         t.m_name = std::string(250, 'n');
         return t.WriteOld();
     },
     false, false},
};

TEST_P(CAtomicFileSaveTest, OnlyAFileThisUserMayWriteIsWrittenAndNeverTorn) {
    const SaveCase& c = GetParam();
    if (!c.make(*this)) {
        GTEST_SKIP() << "needs root (a mount, another user's file)";
    }
    struct stat before {};
    ASSERT_EQ(::stat(File().c_str(), &before), 0);
    const std::vector<std::string> listing = Listing(Folder());

    const bool saved = CAtomicFile::Write(File(), kLonger);
    Lift();
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(ReadAll(File()), c.saved ? kLonger : kOld);
    EXPECT_EQ(Listing(Folder()), listing) << "no temporary file stays";
    struct stat after {};
    ASSERT_EQ(::stat(File().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, !c.saved || c.inPlace);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(Cases, CAtomicFileSaveTest, testing::ValuesIn(kSaveCases), ReadableName());

} // namespace
