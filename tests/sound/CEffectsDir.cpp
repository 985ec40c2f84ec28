#include "CScratchDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// "Suite/Name/3" of a parameterised case becomes "Suite.Name.3".
std::string RunName() {
    const testing::TestInfo* pInfo = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = pInfo ? std::string(pInfo->test_suite_name()) + "." + pInfo->name() : "run";
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

} // namespace

CScratchDir::CScratchDir(const std::vector<std::string>& leaveOut)
    : m_previous(std::filesystem::current_path()), m_path(m_previous / "runs" / RunName()) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path / "audio");
    for (const auto& entry : std::filesystem::directory_iterator(AudioSource())) {
        const std::string name = entry.path().filename().string();
        if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end())
            std::filesystem::copy_file(entry.path(), m_path / "audio" / name);
    }
    std::filesystem::current_path(m_path);
}

CScratchDir::~CScratchDir() {
    std::filesystem::current_path(m_previous);
}

std::filesystem::path CScratchDir::AudioSource() {
    return ZORVIK_AUDIO_SOURCE_DIR;
}
