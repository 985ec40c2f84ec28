#pragma once

// The six effects, numbered as the sound files are listed.
enum class SoundCue : int {
    Pop = 0,
    LevelUp = 1,
    Cough1 = 2,
    Cough2 = 3,
    Cough3 = 4,
    Bing = 5,
};

inline constexpr int kSoundCueCount = 6;
