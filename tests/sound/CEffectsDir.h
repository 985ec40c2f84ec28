#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh working directory for the running test, with its own copy of the effects in "audio/".
// It is the current directory while the object lives, so the sound player finds the effects
// there and OpenAL's wave writer, configured with a relative file name, writes there too: the
// test cases run in parallel processes and each needs its own output.
class CScratchDir {
public:
    // Copies every effect whose file name is not in `leaveOut`.
    explicit CScratchDir(const std::vector<std::string>& leaveOut = {});
    ~CScratchDir();

    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The effects as the build made them.
    static std::filesystem::path AudioSource();

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};
