#pragma once

#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/CanCreateFileIn.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <system_error>

// A fresh, empty directory for the running test case, "runs/<Suite>.<Case>" under the current
// directory: the cases run in parallel processes and each needs its own, and what a failed case
// left there stays to be looked at until the case runs again. Write permission taken from it
// comes back at the end.
class CScratchDir {
public:
    CScratchDir() : m_path(std::filesystem::current_path() / "runs" / RunName()) {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CScratchDir() { MakeWritable(); }

    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Takes write permission from the directory, from root too while this object lives or
    // until MakeWritable; false when this user writes there anyway.
    bool MakeReadOnly() {
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        m_asOtherUsers.emplace();
        return !CanCreateFileIn(m_path);
    }

    void MakeWritable() {
        m_asOtherUsers.reset();
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    }

private:
    // "Suite/Name/3" of a parameterised case becomes "Suite.Name.3".
    static std::string RunName() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
        std::replace(name.begin(), name.end(), '/', '.');
        return name;
    }

    std::filesystem::path m_path;
    std::optional<CWithoutDacOverride> m_asOtherUsers;
};
