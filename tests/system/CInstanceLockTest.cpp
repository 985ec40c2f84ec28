#include "system/CInstanceLock.h"

#include "tests/support/CScratchDir.h"
#include "tests/support/ReadableName.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using State = CInstanceLock::State;

// The name this copy gives itself in the file; other copies' files below name "zorvik".
constexpr const char* kHolder = "a game";

class CInstanceLockTest : public testing::Test {
protected:
    std::string Lock() const { return (m_dir.Path() / "scores.dat.lock").string(); }

    CScratchDir m_dir;
};

TEST_F(CInstanceLockTest, OneHolderAtATimeAndTheLockGoesWithIt) {
    {
        const CInstanceLock first(Lock(), kHolder);
        EXPECT_EQ(first.GetState(), State::Held);
        EXPECT_TRUE(fs::exists(Lock()));
        const CInstanceLock second(Lock(), kHolder);
        EXPECT_EQ(second.GetState(), State::HeldElsewhere);
    }
    EXPECT_FALSE(fs::exists(Lock()));
    const CInstanceLock next(Lock(), kHolder);
    EXPECT_EQ(next.GetState(), State::Held);
}

TEST_F(CInstanceLockTest, AReadOnlyDirectoryHoldsNoLockAndStopsNothing) {
    if (!m_dir.MakeReadOnly()) {
        GTEST_SKIP() << "this user writes into read-only directories";
    }
    const CInstanceLock lock(Lock(), kHolder);
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_FALSE(fs::exists(Lock()));
}

std::string ThisHost() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

TEST_F(CInstanceLockTest, TheHeldFileNamesTheProcessTheHolderAndTheHost) {
    const CInstanceLock lock(Lock(), kHolder);
    ASSERT_EQ(lock.GetState(), State::Held);
    std::ifstream in(Lock());
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(content, std::to_string(::getpid()) + "\n" + kHolder + "\n" + ThisHost() + "\n");
}

// A process id that no process has any more: a child that has ended and been reaped.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out << text);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a file that a lock's name must not write holds.
const std::string kVictim = "the player's notes\n";

// What a lock file may be when no copy holds it: whatever it holds, a regular file is taken
// over; anything else, or another host's, is reported and left as it is. Nothing blocks.
struct LockFileCase {
    const char* name;
    std::function<bool(const std::string& lock, const std::string& dir)> make;
    State state;
};

const LockFileCase kLockFiles[] = {
    {"Empty", [](const auto& l, const auto&) { return WriteText(l, ""); }, State::Held},
    {"Garbage", [](const auto& l, const auto&) { return WriteText(l, "\x7f\x01 no lock\n"); },
     State::Held},
    {"AProcessThatIsGone",
     [](const auto& l, const auto&) {
         return WriteText(l, std::to_string(GonePid()) + "\nzorvik\n" + ThisHost() + "\n");
     },
     State::Held},
    // A running process that holds no lock on it: not a copy of the game (a reused id).
    {"ARunningProcessWithoutTheLock",
     [](const auto& l, const auto&) {
         return WriteText(l, std::to_string(::getppid()) + "\nzorvik\n" + ThisHost() + "\n");
     },
     State::Held},
    {"AnotherHost",
     [](const auto& l, const auto&) { return WriteText(l, "4242\nzorvik\nfaraway\n"); },
     State::OtherHost},
    {"Directory", [](const auto& l, const auto&) { return fs::create_directory(l); },
     State::NotAFile},
    {"Fifo", [](const auto& l, const auto&) { return ::mkfifo(l.c_str(), 0600) == 0; },
     State::NotAFile},
    {"DanglingLink",
     [](const auto& l, const auto& d) {
         return ::symlink((d + "/nothing-here").c_str(), l.c_str()) == 0;
     },
     State::NotAFile},
    {"LinkToDevZero",
     [](const auto& l, const auto&) { return ::symlink("/dev/zero", l.c_str()) == 0; },
     State::NotAFile},
    // Another file's second name: the holder's lines would land in it.
    {"HardLinkToAnotherFile",
     [](const auto& l, const auto& d) {
         return WriteText(d + "/victim", kVictim) &&
                ::link((d + "/victim").c_str(), l.c_str()) == 0;
     },
     State::NotAFile},
    {"AnotherUsersFile",
     [](const auto& l, const auto&) {
         const passwd* nobody = ::getpwnam("nobody");
         return ::geteuid() == 0 && nobody && WriteText(l, "") &&
                ::chown(l.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
     },
     State::NotAFile},
};

void PrintTo(const LockFileCase& c, std::ostream* out) {
    *out << c.name;
}

class CInstanceLockFileTest : public testing::TestWithParam<LockFileCase> {
protected:
    std::string Dir() const { return m_dir.Path().string(); }
    std::string Lock() const { return Dir() + "/scores.dat.lock"; }
    CScratchDir m_dir;
};

TEST_P(CInstanceLockFileTest, ALockNoCopyHoldsIsTakenOverOrReportedWithoutBlocking) {
    const LockFileCase& c = GetParam();
    if (!c.make(Lock(), Dir())) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    const auto kind = fs::symlink_status(Lock()).type();
    const std::string content = kind == fs::file_type::regular ? ReadText(Lock()) : "";
    {
        const CInstanceLock lock(Lock(), kHolder);
        EXPECT_EQ(lock.GetState(), c.state);
        if (c.state == State::OtherHost) {
            EXPECT_EQ(lock.GetHost(), "faraway");
        }
        if (c.state == State::Held) {
            // Now this copy's: a second one is kept out.
            EXPECT_EQ(CInstanceLock(Lock(), kHolder).GetState(), State::HeldElsewhere);
        }
    }
    if (c.state == State::Held) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(Lock()))) << "released at the end";
    } else {
        EXPECT_EQ(fs::symlink_status(Lock()).type(), kind) << "left as it was";
        EXPECT_FALSE(fs::exists(Dir() + "/nothing-here"));
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(ReadText(Lock()), content) << "never written";
        }
    }
    if (fs::exists(Dir() + "/victim")) {
        EXPECT_EQ(ReadText(Dir() + "/victim"), kVictim) << "never written";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CInstanceLockFileTest, testing::ValuesIn(kLockFiles),
                         ReadableName());

// The lock is the advisory lock of a running process: another process's lock keeps this one
// out whatever its file says, and goes with it.
TEST_F(CInstanceLockTest, AnotherProcesssLockKeepsThisOneOutUntilItEnds) {
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const CInstanceLock held(Lock(), kHolder);
        char byte = held.GetState() == State::Held ? 'y' : 'n';
        // A failure here shows in the parent, which then reads no 'y'.
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
        [[maybe_unused]] const ssize_t received = ::read(done[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    WriteText(Lock(), ""); // whatever the file says
    EXPECT_EQ(CInstanceLock(Lock(), kHolder).GetState(), State::HeldElsewhere);
    EXPECT_EQ(::write(done[1], "x", 1), 1);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(CInstanceLock(Lock(), kHolder).GetState(), State::Held);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) {
        ::close(fd);
    }
}

} // namespace
