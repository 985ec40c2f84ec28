#include "system/CAtomicFile.h"

#include "tests/support/CScratchDir.h"
#include "tests/support/FileContents.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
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

} // namespace
