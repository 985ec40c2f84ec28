#pragma once

#include "tests/support/CScratchDir.h"

#include <filesystem>
#include <string>
#include <vector>

// The running test's scratch directory as its working directory, with its own copy of the
// effects in "audio/". It is the current directory while the object lives, so the sound player
// finds the effects there and OpenAL's wave writer, configured with a relative file name,
// writes there too: the test cases run in parallel processes and each needs its own output.
class CEffectsDir {
public:
    // Copies every effect whose file name is not in `leaveOut`.
    explicit CEffectsDir(const std::vector<std::string>& leaveOut = {});
    ~CEffectsDir();

    CEffectsDir(const CEffectsDir&) = delete;
    CEffectsDir& operator=(const CEffectsDir&) = delete;

    const std::filesystem::path& Path() const { return m_dir.Path(); }
    // The effects as the build made them.
    static std::filesystem::path AudioSource();

private:
    std::filesystem::path m_previous;
    CScratchDir m_dir;
};
