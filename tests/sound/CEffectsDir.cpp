/*
 * Copies the wanted effects into a scratch directory's "audio" folder and makes that directory
 * current; the destructor returns to the earlier one before m_dir itself is destroyed.
 */
#include "CEffectsDir.h"

#include <algorithm>

CEffectsDir::CEffectsDir(const std::vector<std::string>& leaveOut)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::create_directories(Path() / "audio");
    for (const auto& entry : std::filesystem::directory_iterator(AudioSource())) {
        const std::string name = entry.path().filename().string();
        if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end())
            std::filesystem::copy_file(entry.path(), Path() / "audio" / name);
    }
    // Comes after the copying, so a relative source path still resolves.
    std::filesystem::current_path(Path());
}

CEffectsDir::~CEffectsDir() {
    std::filesystem::current_path(m_previous);
}

std::filesystem::path CEffectsDir::AudioSource() {
    return ZORVIK_AUDIO_SOURCE_DIR;
}
