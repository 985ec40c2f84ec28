#include "platform/CInstanceLock.h"

#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/CanCreateFileIn.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using State = CInstanceLock::State;

class CInstanceLockTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    void TearDown() override { fs::permissions(Dir(), fs::perms::owner_all); }

    std::string Dir() const { return m_temp.path().toStdString(); }
    std::string Lock() const { return Dir() + "/scores.dat.lock"; }

    QTemporaryDir m_temp;
};

TEST_F(CInstanceLockTest, OneHolderAtATimeAndTheLockGoesWithIt) {
    {
        const CInstanceLock first(Lock());
        EXPECT_EQ(first.GetState(), State::Held);
        EXPECT_TRUE(fs::exists(Lock()));
        const CInstanceLock second(Lock());
        EXPECT_EQ(second.GetState(), State::HeldElsewhere);
    }
    EXPECT_FALSE(fs::exists(Lock()));
    const CInstanceLock next(Lock());
    EXPECT_EQ(next.GetState(), State::Held);
}

TEST_F(CInstanceLockTest, AReadOnlyDirectoryHoldsNoLockAndStopsNothing) {
    fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec);
    const CWithoutDacOverride asOtherUsers;
    if (CanCreateFileIn(Dir())) {
        GTEST_SKIP() << "this user writes into read-only directories";
    }
    const CInstanceLock lock(Lock());
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_FALSE(fs::exists(Lock()));
}

} // namespace
