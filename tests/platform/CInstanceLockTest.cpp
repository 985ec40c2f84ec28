/*
 * Follows one lock file through its life: the first holder takes it, a second is refused, it goes
 * away with its holder, and where the directory cannot be written the lock counts as unavailable
 * and leaves no file.
 */
#include "platform/CInstanceLock.h"

#include "tests/support/CScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using State = CInstanceLock::State;

class CInstanceLockTest : public testing::Test {
protected:
    std::string Lock() const { return (m_dir.Path() / "scores.dat.lock").string(); }

    CScratchDir m_dir;
};

TEST_F(CInstanceLockTest, OneHolderAtATimeAndTheLockGoesWithIt) {
    {
        const CInstanceLock first(Lock());
        EXPECT_EQ(first.GetState(), State::Held);
        EXPECT_TRUE(fs::exists(Lock()));
        // A second object in the same process is refused too, so the test needs no second process.
        const CInstanceLock second(Lock());
        EXPECT_EQ(second.GetState(), State::HeldElsewhere);
    }
    EXPECT_FALSE(fs::exists(Lock()));
    const CInstanceLock next(Lock());
    EXPECT_EQ(next.GetState(), State::Held);
}

TEST_F(CInstanceLockTest, AReadOnlyDirectoryHoldsNoLockAndStopsNothing) {
    // A user whom permissions do not stop would get the lock, so the case is skipped there.
    if (!m_dir.MakeReadOnly()) {
        GTEST_SKIP() << "this user writes into read-only directories";
    }
    const CInstanceLock lock(Lock());
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_FALSE(fs::exists(Lock()));
}

} // namespace
